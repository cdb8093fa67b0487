#include "core/state/pve_state.h"

#include "analytics/analytics_service.h"
#include "core/pref_keys.h"
#include "engine/core/input.h"
#include "engine/storage/player_prefs.h"

namespace Torvane::Core::State {

void PVEState::OnEnter() {
    Engine::Input::SetBackButtonLeavesApp(false);
    LoadOwnScene(SceneName(levelId));
}

void PVEState::OnSceneLoaded(const std::string&) {
    if (!Engine::PlayerPrefs::HasKey(PrefKeys::PVETutorial)) Engine::PlayerPrefs::SetInt(PrefKeys::PVETutorial, 1);
    // The game context's current level is the one this state was made for.
    AnalyticsService::SendEvent("PVE_level_" + std::to_string(levelId) + "_started");
    Engine::Input::SetBackButtonLeavesApp(false);
}

}  // namespace Torvane::Core::State
