/*
 * Enters the duel in two steps: the hook reads the document, and its callback starts the scene
 * load.
 */
#include "core/state/main_game_state.h"

#include "analytics/analytics_service.h"
#include "core/state/state_services.h"
#include "engine/core/input.h"

namespace Torvane::Core::State {

void MainGameState::OnEnter() {
    Engine::Input::SetBackButtonLeavesApp(false);
    // The callback captures this, so the state must still exist when it runs.
    StateServices::Current().readDuelConfig([this] { LoadOwnScene("MainScene"); });
}

void MainGameState::OnSceneLoaded(const std::string&) { AnalyticsService::SendEvent("PVP_game_started"); }

}  // namespace Torvane::Core::State
