/*
 * Puts the component into the current state's manager registry when it wakes, and does nothing
 * without a controller or a state.
 */
#include "player/user_spells_holder.h"

#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"

namespace Torvane {

void UserSpellsHolder::Awake() {
    if (auto* controller = Core::State::AppStateController::I(); controller && controller->CurrentState())
        controller->CurrentState()->GetManagerHolder().AddManager(this);
}

}  // namespace Torvane
