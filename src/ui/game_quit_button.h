#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "match/base_game_scene_controller.h"

namespace Torvane::Engine {
class Button;
}

namespace Torvane::GameUI {

class GameUILayout;

/// The on-screen quit button: raises OnClicked (the scene controller opens the exit popup,
/// the upgrade ability closes its panel).
class GameQuitButton : public Engine::Behaviour, public IGameQuitButton {
public:
    // Editor fields.
    Engine::Ref<Engine::Button> button;  // the object's own when unset
    Engine::Ref<GameUILayout> gameUI;    // not read

    Engine::Event<>& OnClicked() override { return onClicked; }

    /// Takes the button's presses.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnButtonClick();

    Engine::Event<> onClicked;
};

}  // namespace Torvane::GameUI
