#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Image;
struct Sprite;
}  // namespace Torvane::Engine

namespace Torvane::UI {

/// One spell of the alternative spell display: its icon and the shape to draw for it.
class SpellPresenter : public Engine::Behaviour {
public:
    // Editor fields.
    Engine::Ref<Engine::Image> spellIcon;
    Engine::Ref<Engine::Image> spellShapeIcon;
    Engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};

    /// Sets the two icons; a null sprite leaves its icon as it is.
    void Init(std::shared_ptr<const Engine::Sprite> spellSprite,
              std::shared_ptr<const Engine::Sprite> spellShapeSprite);
    /// Both icons white when active, else both in disabledColor.
    void SetActive(bool active);
};

}  // namespace Torvane::UI
