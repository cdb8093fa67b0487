/*
 * Chooses the first application state at start-up, main menu or tutorial, and hands ownership of
 * it to the state controller.
 */
#include "core/app_launcher.h"

#include <memory>

#include "core/pref_keys.h"
#include "core/state/app_state_controller.h"
#include "core/state/main_menu_state.h"
#include "core/state/state_services.h"
#include "core/state/tutorial_state.h"
#include "engine/core/debug.h"
#include "engine/storage/player_prefs.h"

namespace Torvane::Core {

void AppLauncher::Start() {
    auto* controller = State::AppStateController::I();
    if (!controller) {
        Engine::Debug::LogError("AppLauncher: no AppStateController in the launch scene");
        return;
    }
    // Only the key's presence counts, so a stored value of 0 still leads to the main menu.
    if (Engine::PlayerPrefs::HasKey(PrefKeys::TutorialPassed)) {
        controller->ChangeState(std::make_unique<State::MainMenuState>());
        return;
    }
    // Without the tutorial's game set the launch stays in the launch scene.
    if (!State::StateServices::Current().prepareTutorialGameSet()) return;
    // Reached only after the game set was prepared, so the order matters.
    controller->ChangeState(std::make_unique<State::TutorialState>());
}

}  // namespace Torvane::Core
