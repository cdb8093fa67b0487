#include "core/state/main_menu_state.h"

#include "core/state/state_services.h"

namespace Torvane::Core::State {

void MainMenuState::OnEnter() { LoadOwnScene("MainMenu"); }

void MainMenuState::OnSceneLoaded(const std::string&) {
    // The race choice, the audio manager and the menu music player are taken here once
    // those subsystems exist.
}

void MainMenuState::OnExit() {
    AppState::OnExit();
    StateServices::Current().stopMenuMusicRoutines();
}

}  // namespace Torvane::Core::State
