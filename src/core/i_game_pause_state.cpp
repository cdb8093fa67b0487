#include "core/i_game_pause_state.h"

#include "core/state/app_state_controller.h"

namespace Torvane::Core {

IGamePauseState* IGamePauseState::Current() {
    auto* controller = State::AppStateController::I();
    if (!controller || !controller->CurrentState()) return nullptr;
    return controller->CurrentState()->GetManagerHolder().GetManager<IGamePauseState>();
}

}  // namespace Torvane::Core
