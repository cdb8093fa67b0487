#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace Torvane::Engine {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount))
        throw std::invalid_argument(fmt::format("Image::SetFillAmount on '{}': amount is NaN", name()));
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& rt = rectTransform();
    // The anchored area stays; the rect grows or shrinks to the native size over it.
    const Rect current = rt.rect();
    rt.sizeDelta = rt.sizeDelta + (sprite->size - current.size());
}

}  // namespace Torvane::Engine
