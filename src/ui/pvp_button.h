#pragma once

#include <array>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace Torvane::Engine {
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace Torvane::Engine

namespace Torvane::MainMenu {

/// A mode button of the main screen (duel or campaign). The duel's one carries a lock
/// overlay and stays blocked until campaign level 4 is played.
class PVPButton : public Engine::Behaviour {
public:
    static constexpr float kSelectedScale = 1.2f;

    // Editor fields.
    std::array<std::shared_ptr<const Engine::Sprite>, 2> sprites;  // 0 normal, 1 selected
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::Image> image;  // shows the sprites; the button's own when unset
    Engine::Ref<Engine::Text> label;
    Engine::Ref<Engine::GameObject> unlockObject;  // the lock overlay; only the duel button has one

    bool Blocked() const;
    /// Selected: sprite 1 at 1.2 times its size; not: sprite 0 at its size. A locked button
    /// stays blocked either way.
    void ChangeState(bool selected);

    void Start() override;

private:
    /// True (and the button blocked) while it has a lock overlay and duels are locked.
    bool BlockIfLocked();
    Engine::Image* Face() const;

    Engine::Vector2 normalSizeDelta;
};

/// The main play button: its disabled picture until a mode is chosen.
class MainPlayButton : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> image;
    std::shared_ptr<const Engine::Sprite> activeSprite;
    std::shared_ptr<const Engine::Sprite> disabledSprite;

    void SetActive();
};

}  // namespace Torvane::MainMenu
