#pragma once

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace Torvane::Engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A sprite (or a plain colour when it has none) drawn over its rect. A filled image shows
/// only `fillAmount` of itself, along `fillMethod` from `fillOrigin` (0: left or bottom or
/// top for radial, 1: the other side). The pointer hits the whole rect whatever the fill.
class Image : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;

    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1; a NaN is rejected.
    void SetFillAmount(float amount);

    /// Sizes the rect to the sprite's native size (nothing without a sprite).
    void SetNativeSize();

private:
    float fillAmount_ = 1.0f;
};

}  // namespace Torvane::Engine
