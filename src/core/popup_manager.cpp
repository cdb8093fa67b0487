/*
 * Registers the manager with the current state, then rebuilds the list that GetPopup searches;
 * with no state to register with, it logs an error and still builds the list.
 */
#include "core/popup_manager.h"

#include "core/state/app_state_controller.h"
#include "engine/core/debug.h"

namespace Torvane::UI {

void PopupManager::Awake() {
    auto* controller = Core::State::AppStateController::I();
    if (controller && controller->CurrentState())
        controller->CurrentState()->GetManagerHolder().AddManager(this);
    else
        Engine::Debug::LogError("PopupManager '{}': no current application state to register with", name());
    popups.clear();
    for (Popup* popup : GetComponentsInChildren<Popup>(true)) popups.emplace_back(popup);
}

}  // namespace Torvane::UI
