/*
 * Open and Close run the virtual hook, which derived windows override to show or hide in their own
 * way, and then report to the manager.
 */
#include "ui/window.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "ui/window_manager.h"

namespace Torvane {

void Window::Open() {
    WindowManager* manager = relatedWindowManager.Get();
    // Checked before the hook, so a window no manager tracks is not shown.
    if (!manager) {
        Engine::Debug::LogError("Window '{}': opened without a window manager; list it in the scene's WindowManager", name());
        return;
    }
    // The window is shown first; the manager then closes the one open before, so for a moment both
    // are shown.
    OnWindowOpen();
    manager->NotifyWindowOpened(*this);
}

void Window::Close() {
    OnWindowClose();
    if (WindowManager* manager = relatedWindowManager.Get())
        manager->NotifyWindowClosed(*this);
    else
        Engine::Debug::LogError("Window '{}': closed without a window manager; list it in the scene's WindowManager", name());
}

void Window::SetWindowManager(WindowManager* manager) { relatedWindowManager = Engine::Ref<WindowManager>(manager); }

void Window::OnWindowOpen() { gameObject().SetActive(true); }

void Window::OnWindowClose() { gameObject().SetActive(false); }

}  // namespace Torvane
