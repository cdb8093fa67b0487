/*
 * Computes the canvas-to-screen scale by blending the width and height ratios as logarithms.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"

namespace Torvane::Engine {

float CanvasScaler::ScaleFactor(int width, int height) const {
    // The negated comparisons also catch a NaN reference.
    if (width <= 0 || height <= 0 || !(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) return 1.0f;
    const float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.5f;
    const float byWidth = std::log2(static_cast<float>(width) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(height) / referenceResolution.y);
    // For 2560x720 against 1280x720 at 0.5 the logs are 1 and 0, giving 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

float CanvasScaler::ScaleFactor() const { return ScaleFactor(Screen::width(), Screen::height()); }

}  // namespace Torvane::Engine
