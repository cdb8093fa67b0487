/*
 * Registers the manager with the application state that is current at Awake; without one it logs
 * an error and stays unregistered.
 */
#include "core/update_manager.h"

#include "core/state/app_state_controller.h"
#include "engine/core/debug.h"

namespace Torvane::Core {

void UpdateManager::Awake() {
    auto* controller = State::AppStateController::I();
    if (!controller || !controller->CurrentState()) {
        Engine::Debug::LogError("UpdateManager: no current application state to register with");
        return;
    }
    controller->CurrentState()->GetManagerHolder().AddManager(this);
}

}  // namespace Torvane::Core
