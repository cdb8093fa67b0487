#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace Torvane::Engine {

/// On the root of an overlay canvas: the interface is laid out for `referenceResolution` and
/// scaled to the screen, so it covers the same share of a small window or a large phone as of
/// the screen it was drawn for. `matchWidthOrHeight` 0 follows the width, 1 the height, and
/// values between blend the two (geometrically, so a screen twice as wide and half as high as
/// the reference keeps scale 1 at 0.5).
class CanvasScaler : public Component {
public:
    Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;

    /// Canvas units to screen pixels for a screen of `width` x `height`; 1 when either the
    /// screen or the reference has no size.
    float ScaleFactor(int width, int height) const;
    /// The same for the current screen.
    float ScaleFactor() const;
};

}  // namespace Torvane::Engine
