/*
 * Runs the in-match pause menu and the P key that toggles the pause. Awake and OnDestroy attach
 * and detach the four buttons, while OnEnable decides which of them are offered. Resume goes
 * through the pause button, Restart and Quit through the match controller and the application
 * state. PauseKey presses the same pause button, so key and button share one path.
 */
#include "ui/pause_menu.h"

#include <memory>

#include "core/state/app_state_controller.h"
#include "core/state/main_game_state.h"
#include "core/state/main_menu_state.h"
#include "core/state/pve_state.h"
#include "engine/core/debug.h"
#include "engine/core/delegate.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/button.h"
#include "match/game_controller.h"
#include "ui/pause_button.h"

namespace Torvane::UI {

namespace {

using Core::State::AppStateController;

// Subscribing and unsubscribing share this function so that both build the delegate in the same
// way; the handler passed must be the same in both calls.
template <class Handler>
void Listen(const Engine::Ref<Engine::Button>& button, PauseMenu* menu, Handler handler, bool subscribe) {
    Engine::Button* widget = button.Get();
    if (!widget) return;
    const Engine::Delegate<void()> delegate(menu, handler);
    if (subscribe)
        widget->OnClick.Subscribe(delegate);
    else
        widget->OnClick.Unsubscribe(delegate);
}

}  // namespace

void PauseMenu::Awake() {
    Listen(resumeButton, this, &PauseMenu::Resume, true);
    Listen(restartButton, this, &PauseMenu::Restart, true);
    Listen(settingsButton, this, &PauseMenu::OpenSettings, true);
    Listen(quitButton, this, &PauseMenu::Quit, true);
    listening = true;
}

// Evaluated each time the menu is enabled, since the application state may differ from the last
// time. Settings is offered only when a settings window is set.
void PauseMenu::OnEnable() {
    if (Engine::Button* restart = restartButton.Get()) restart->gameObject().SetActive(CanRestart());
    if (Engine::Button* settings = settingsButton.Get()) settings->gameObject().SetActive(settingsWindow.Get());
}

void PauseMenu::OnDestroy() {
    if (!listening) return;
    Listen(resumeButton, this, &PauseMenu::Resume, false);
    Listen(restartButton, this, &PauseMenu::Restart, false);
    Listen(settingsButton, this, &PauseMenu::OpenSettings, false);
    Listen(quitButton, this, &PauseMenu::Quit, false);
}

void PauseMenu::Resume() {
    // An open settings window is closed first, so it does not outlast the menu.
    if (Popup* settings = settingsWindow.Get(); settings && settings->gameObject().activeSelf()) settings->Close();
    GameUI::PauseButton* button = pauseButton.Get();
    Core::GameController* controller = Core::GameController::Current();
    // OnClick is a toggle, so the GamePaused check matters: pressing it in a running match would
    // pause it.
    if (button && controller && controller->GamePaused())
        button->OnClick();  // continues and closes this menu
    else
        Close();
}

bool PauseMenu::CanRestart() {
    AppStateController* states = AppStateController::I();
    Core::State::AppState* state = states ? states->CurrentState() : nullptr;
    // A dynamic_cast of a null pointer yields null, so having no controller or no state means no
    // restart.
    return dynamic_cast<Core::State::MainGameState*>(state) || dynamic_cast<Core::State::PVEState*>(state);
}

void PauseMenu::Restart() {
    AppStateController* states = AppStateController::I();
    Core::State::AppState* state = states ? states->CurrentState() : nullptr;
    std::unique_ptr<Core::State::AppState> again;
    if (dynamic_cast<Core::State::MainGameState*>(state))
        again = std::make_unique<Core::State::MainGameState>();
    else if (auto* level = dynamic_cast<Core::State::PVEState*>(state))
        again = std::make_unique<Core::State::PVEState>(level->LevelId());
    // Also catches a missing state controller, so states is not null further down.
    if (!again) {
        Engine::Debug::LogError("PauseMenu: the state '{}' cannot be restarted", state ? state->Name() : "none");
        return;
    }
    // Ends the pause before the state changes, but only once there is a state to go to; a refused
    // restart leaves the pause alone.
    if (Core::GameController* controller = Core::GameController::Current()) controller->ContinueGameAfterPause();
    states->ChangeState(std::move(again));
}

void PauseMenu::OpenSettings() {
    if (Popup* settings = settingsWindow.Get()) settings->Show();
}

void PauseMenu::Quit() {
    if (Core::GameController* controller = Core::GameController::Current()) {
        // With a match present, leaving is the controller's task and no state is changed here. The
        // direct change to the main menu serves the case without a controller.
        controller->AbortGame();
        return;
    }
    if (AppStateController* states = AppStateController::I())
        states->ChangeState(std::make_unique<Core::State::MainMenuState>());
}

void PauseKey::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::P)) return;
    Core::GameController* controller = Core::GameController::Current();
    // The key is ignored outside a match and after its end, so it cannot pause a finished one.
    if (!controller || controller->MatchEnded()) return;
    if (GameUI::PauseButton* button = pauseButton.Get()) button->OnClick();
}

}  // namespace Torvane::UI
