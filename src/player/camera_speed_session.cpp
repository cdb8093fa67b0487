/*
 * Keeps one optional settings copy for the whole process and consults it on each request.
 */
#include "player/camera_speed_session.h"

namespace Torvane {

namespace {
std::optional<CameraMoverSettings>& Saved() {
    static std::optional<CameraMoverSettings> saved;
    return saved;
}
}  // namespace

// The result may refer to the saved copy, which Clear destroys, so ask again rather than keep it.
const CameraMoverSettings& CameraSpeedSession::Effective(const CameraMoverSettings* asset) {
    static const CameraMoverSettings defaults;
    if (Saved()) return *Saved();
    return asset ? *asset : defaults;
}

void CameraSpeedSession::Save(const CameraMoverSettings& settings) { Saved() = settings; }
void CameraSpeedSession::Clear() { Saved().reset(); }
bool CameraSpeedSession::HasSaved() { return Saved().has_value(); }

}  // namespace Torvane
