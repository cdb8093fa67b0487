/*
 * Tracks the open window from the reports that windows send after opening or closing. Awake makes
 * this the manager of the listed windows, without which their Open refuses to run.
 */
#include "ui/window_manager.h"

#include "core/state/app_state_controller.h"
#include "engine/core/debug.h"
#include "engine/core/input.h"
#include "ui/window.h"

namespace Torvane {

void WindowManager::Awake() {
    auto* controller = Core::State::AppStateController::I();
    if (controller && controller->CurrentState())
        controller->CurrentState()->GetManagerHolder().AddManager(this);
    else
        Engine::Debug::LogError("WindowManager '{}': no current application state to register with", name());
    for (const auto& ref : windows)
        if (Window* window = ref.Get()) window->SetWindowManager(this);
}

void WindowManager::NotifyWindowOpened(Window& window) {
    Window* open = currentWindow.Get();
    // Close reports back through NotifyWindowClosed, which clears currentWindow, so the new window
    // must be stored afterwards. Going from A to B raises WindowChanged with null, then with B. A
    // window opened again does not close itself.
    if (open && open != &window) open->Close();
    currentWindow = Engine::Ref<Window>(&window);
    WindowChanged.Invoke(&window);
}

void WindowManager::NotifyWindowClosed(Window&) {
    currentWindow.Reset();
    WindowChanged.Invoke(nullptr);
}

void WindowManager::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape) || !canQuitWindowWithBackButton) return;
    if (Window* open = currentWindow.Get()) open->Close();
}

}  // namespace Torvane
