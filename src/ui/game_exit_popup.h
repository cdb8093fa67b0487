#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "match/base_game_scene_controller.h"
#include "core/popup.h"

namespace Torvane::Engine {
class Button;
}

namespace Torvane::UI {

/// The exit confirmation: leave the match, or go on playing. Its handlers live for one
/// showing: Close drops them.
class GameExitPopup : public Popup, public IGameExitPopup {
public:
    // Editor fields.
    Engine::Ref<Engine::Button> exitButton;
    Engine::Ref<Engine::Button> continueButton;

    Engine::Event<>& OnExitButtonClicked() override { return onExitButtonClicked; }
    Engine::Event<>& OnContinueButtonClicked() override { return onContinueButtonClicked; }

    /// Closes the popup and removes every handler of both button events.
    void Close() override;

    /// Takes the two buttons' presses.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnExitClick();
    void OnContinueClick();

    Engine::Event<> onExitButtonClicked;
    Engine::Event<> onContinueButtonClicked;
};

}  // namespace Torvane::UI
