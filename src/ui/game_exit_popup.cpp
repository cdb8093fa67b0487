/*
 * Passes the presses of two buttons on as the popup's own events, so that listeners bind to the
 * popup and not to its widgets.
 */
#include "ui/game_exit_popup.h"

#include "engine/ui/button.h"

namespace Torvane::UI {

void GameExitPopup::Awake() {
    if (Engine::Button* button = exitButton.Get())
        button->OnClick.Subscribe(Engine::Delegate(this, &GameExitPopup::OnExitClick));
    if (Engine::Button* button = continueButton.Get())
        button->OnClick.Subscribe(Engine::Delegate(this, &GameExitPopup::OnContinueClick));
}

void GameExitPopup::OnDestroy() {
    if (Engine::Button* button = exitButton.Get())
        button->OnClick.Unsubscribe(Engine::Delegate(this, &GameExitPopup::OnExitClick));
    if (Engine::Button* button = continueButton.Get())
        button->OnClick.Unsubscribe(Engine::Delegate(this, &GameExitPopup::OnContinueClick));
}

void GameExitPopup::OnExitClick() { onExitButtonClicked.Invoke(); }
void GameExitPopup::OnContinueClick() { onContinueButtonClicked.Invoke(); }

void GameExitPopup::Close() {
    // Handlers go only after the base has closed the popup; whoever shows it again must subscribe
    // again before a press reaches them.
    Popup::Close();
    onExitButtonClicked.Clear();
    onContinueButtonClicked.Clear();
}

}  // namespace Torvane::UI
