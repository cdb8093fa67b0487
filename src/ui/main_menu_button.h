#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Button;
}

namespace Torvane::GameUI {

/// Publishes ExitToMainMenuEvent when pressed.
class MainMenuButton : public Engine::Behaviour {
public:
    // Editor fields.
    Engine::Ref<Engine::Button> btn;  // the object's own when unset

    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick();
};

}  // namespace Torvane::GameUI
