/*
 * Toggles the match between paused and running and shows the matching images. The controller holds
 * the pause state; this class keeps no copy and asks it on each press.
 */
#include "ui/pause_button.h"

#include "engine/ui/button.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "match/game_controller.h"

namespace Torvane::GameUI {

void PauseButton::Start() {
    // A controller set in the editor is kept; otherwise the current match's is taken.
    if (!gameController) gameController = Core::GameController::Current();
    if (Engine::Button* button = pauseButton.Get()) {
        button->OnClick.Subscribe(Engine::Delegate(this, &PauseButton::OnClick));
        listening = true;
    }
}

void PauseButton::OnDestroy() {
    // Nothing was subscribed if Start never ran or found no button.
    if (!listening) return;
    if (Engine::Button* button = pauseButton.Get())
        button->OnClick.Unsubscribe(Engine::Delegate(this, &PauseButton::OnClick));
}

void PauseButton::OnClick() {
    Core::GameController* controller = gameController.Get();
    if (!controller) {
        Engine::Debug::LogError("PauseButton '{}': no game controller in the state registry (gameController)",
                                gameObject().name);
        return;
    }
    if (controller->GamePaused())
        controller->ContinueGameAfterPause();
    else
        controller->PauseGame();
    // Asks the controller again after the call, so the images follow its real state and not the
    // one requested.
    ShowPaused(controller->GamePaused());
}

// The pause image is the inverse of the other two, so it is never enabled together with them.
void PauseButton::ShowPaused(bool paused) {
    if (Engine::Image* image = pauseImage.Get()) image->SetEnabled(!paused);
    if (Engine::Image* image = continueImage.Get()) image->SetEnabled(paused);
    if (Engine::Image* image = pauseScreen.Get()) image->SetEnabled(paused);
}

}  // namespace Torvane::GameUI
