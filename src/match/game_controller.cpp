#include "match/game_controller.h"

#include <memory>

#include "core/i_pauseble.h"
#include "core/state/app_state_controller.h"
#include "core/state/main_menu_state.h"
#include "engine/world.h"

namespace Torvane::Core {

namespace {

template <class F>
void ForEachPausable(F&& call) {
    for (IPauseble* pausable : Engine::World::FindObjectsOfType<IPauseble>(true)) call(*pausable);
}

}  // namespace

GameController* GameController::Current() {
    auto* controller = State::AppStateController::I();
    if (!controller || !controller->CurrentState()) return nullptr;
    return controller->CurrentState()->GetManagerHolder().GetManager<GameController>();
}

void GameController::Awake() {
    if (auto* controller = State::AppStateController::I(); controller && controller->CurrentState())
        controller->CurrentState()->GetManagerHolder().AddManager(this);
}

void GameController::AbortGame() {
    ContinueGameAfterPause();
    if (auto* controller = State::AppStateController::I())
        controller->ChangeState(std::make_unique<State::MainMenuState>());
}

void GameController::StopGame() { PauseGame(); }

void GameController::PauseGame() {
    if (gamePaused) return;
    gamePaused = true;
    ForEachPausable([](IPauseble& pausable) { pausable.Pause(); });
}

void GameController::ContinueGameAfterPause() {
    if (!gamePaused) return;
    gamePaused = false;
    ForEachPausable([](IPauseble& pausable) { pausable.UnPause(); });
}

}  // namespace Torvane::Core
