/*
 * Puts the holder into the manager registry of whichever application state is current when it
 * wakes; with no controller or state it logs and stays unregistered.
 */
#include "ui/building_levls_sprite_holder.h"

#include "core/state/app_state_controller.h"
#include "engine/core/debug.h"

namespace Torvane {

void BuildingLevlsSpriteHolder::Awake() {
    auto* controller = Core::State::AppStateController::I();
    if (!controller || !controller->CurrentState()) {
        Engine::Debug::LogError("BuildingLevlsSpriteHolder '{}': no current application state to register in", name());
        return;
    }
    controller->CurrentState()->GetManagerHolder().AddManager(this);
}

}  // namespace Torvane
