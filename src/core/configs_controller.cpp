/*
 * Passes the current state's manager holder to the registerEffectsConfig service, using whichever
 * state is current during Awake.
 */
#include "core/configs_controller.h"

#include "core/state/app_state_controller.h"
#include "core/state/state_services.h"
#include "engine/core/debug.h"

namespace Torvane::Core {

void ConfigsController::Awake() {
    auto* controller = State::AppStateController::I();
    // Both must exist, because the holder is reached through the state.
    if (!controller || !controller->CurrentState()) {
        Engine::Debug::LogError("ConfigsController: no current application state to register with");
        return;
    }
    State::StateServices::Current().registerEffectsConfig(controller->CurrentState()->GetManagerHolder());
}

}  // namespace Torvane::Core
