/*
 * Keeps material properties as a list searched by name, and ties a graphic to its rect transform
 * and canvas.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace Torvane::Engine {

void UIMaterial::SetFloat(const std::string& property, float value) {
    for (auto& entry : floats)
        if (entry.first == property) {
            // Overwriting in place keeps each name single and at its first position; the defaulted
            // operator== compares the list in order, so position counts.
            entry.second = value;
            return;
        }
    floats.emplace_back(property, value);
}

float UIMaterial::GetFloat(const std::string& property, float fallback) const {
    for (const auto& entry : floats)
        if (entry.first == property) return entry.second;
    return fallback;
}

bool UIMaterial::HasProperty(const std::string& property) const {
    return std::any_of(floats.begin(), floats.end(), [&](const auto& e) { return e.first == property; });
}

Graphic::Graphic() {
    if (!transform().isRectTransform()) gameObject().AddComponent<RectTransform>();
}

// The unchecked cast relies on the constructor having given the object a RectTransform.
RectTransform& Graphic::rectTransform() const { return static_cast<RectTransform&>(transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

}  // namespace Torvane::Engine
