#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"

namespace Torvane::Engine {

class Canvas;

/// The shader a widget is drawn with and the float properties it sets on it, in the order
/// they were set. The front end maps the names onto its own pipeline.
struct UIMaterial {
    std::string shader = "UI/Default";
    std::vector<std::pair<std::string, float>> floats;

    void SetFloat(const std::string& property, float value);
    /// The property's value, or `fallback` when it was never set.
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    bool HasProperty(const std::string& property) const;
    bool operator==(const UIMaterial&) const = default;
};

/// Base of the drawn widgets (Image, Text). Adding one to an object without a
/// RectTransform gives the object one. A graphic is hit by the pointer when it is active
/// and enabled, `raycastTarget` is set, its canvas groups block raycasts and the pointer
/// is inside its rect; its alpha does not matter, so a clear image still catches taps.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    UIMaterial material;

    RectTransform& rectTransform() const;
    /// The nearest canvas above (or on) this object, or null.
    Canvas* canvas() const;

    /// The colour a selectable's state multiplies in (white when none drives it).
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }
    /// What the renderer shows: colour times state tint.
    Color displayColor() const { return color * stateTint_; }

    /// The material the renderer uses; subclasses may derive it from `material`.
    virtual UIMaterial materialForRendering() const { return material; }

protected:
    Graphic();

private:
    Color stateTint_ = Color::white();
};

}  // namespace Torvane::Engine
