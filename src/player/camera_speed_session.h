#pragma once

#include <optional>

#include "data/camera_mover_settings.h"

namespace Torvane {

/// The camera settings of this run: the asset's values until the camera-speed panel saves
/// others, which then hold in every battle until the game quits (nothing is stored).
class CameraSpeedSession {
public:
    /// The saved values, else `asset`'s, else the defaults.
    static const CameraMoverSettings& Effective(const CameraMoverSettings* asset);
    static void Save(const CameraMoverSettings& settings);
    /// Back to the asset's values.
    static void Clear();
    static bool HasSaved();
};

}  // namespace Torvane
