/*
 * Follows the window manager's change event to decide whether the back key may leave the
 * application. Start subscribes and OnDestroy removes the same delegate.
 */
#include "ui/main_menu_back_button_controller.h"

#include "engine/core/debug.h"
#include "engine/core/input.h"
#include "ui/window.h"
#include "ui/window_manager.h"

namespace Torvane {

void MainMenuBackButtonController::Start() {
    WindowManager* manager = windowManager.Get();
    if (!manager) {
        Engine::Debug::LogError("MainMenuBackButtonController '{}': windowManager is not set", name());
        return;
    }
    manager->WindowChanged.Subscribe(Engine::Delegate(this, &MainMenuBackButtonController::OnWindowChanged));
    // Applies the state that holds now instead of waiting for the first change; a null current
    // window means the key may leave.
    OnWindowChanged(manager->CurrentWindow());
}

void MainMenuBackButtonController::OnDestroy() {
    if (WindowManager* manager = windowManager.Get())
        manager->WindowChanged.Unsubscribe(Engine::Delegate(this, &MainMenuBackButtonController::OnWindowChanged));
}

void MainMenuBackButtonController::OnWindowChanged(Window* window) {
    Engine::Input::SetBackButtonLeavesApp(window == nullptr);
}

}  // namespace Torvane
