/*
 * Loads the scene only when the tutorial hook calls back, and on exit runs the common clean-up
 * before storing the passed flag.
 */
#include "core/state/tutorial_state.h"

#include "core/pref_keys.h"
#include "core/state/state_services.h"
#include "engine/storage/player_prefs.h"

namespace Torvane::Core::State {

void TutorialState::OnEnter() {
    StateServices::Current().readTutorialConfig([this] { LoadOwnScene("TutorialScene"); });
}

void TutorialState::OnExit() {
    AppState::OnExit();
    Engine::PlayerPrefs::SetInt(PrefKeys::TutorialPassed, 1);
}

}  // namespace Torvane::Core::State
