/*
 * Resolves both registries through the state controller on each call, so StateRegistry follows a
 * change of state. A pointer kept by a caller does not follow it.
 */
#include "core/manager_lookup.h"

#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"

namespace Torvane::Core {

ManagerHolder* StateRegistry() {
    State::AppStateController* controller = State::AppStateController::I();
    State::AppState* state = controller ? controller->CurrentState() : nullptr;
    return state ? &state->GetManagerHolder() : nullptr;
}

ManagerHolder* GlobalRegistry() {
    State::AppStateController* controller = State::AppStateController::I();
    return controller ? &controller->GlobalManagerHolder() : nullptr;
}

}  // namespace Torvane::Core
