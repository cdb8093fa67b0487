/*
 * Keeps a projector's cone angle finite and inside its limits, whatever value a caller passes.
 */
#include "engine/render/projector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"

namespace Torvane::Engine {

void Projector::SetFieldOfView(float degrees) {
    // Comes before the clamp because NaN fails both of its comparisons and would be stored
    // unchanged.
    if (!std::isfinite(degrees)) {
        Debug::LogError("Projector on '{}': field of view must be finite; kept {}", name(), fieldOfView_);
        return;
    }
    const float clamped = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
    if (clamped != degrees)
        Debug::LogError("Projector on '{}': field of view {} lies outside {}..{} degrees; using {}", name(), degrees,
                        kMinFieldOfView, kMaxFieldOfView, clamped);
    fieldOfView_ = clamped;
}

}  // namespace Torvane::Engine
