#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Torvane {

class Window;

/// Keeps at most one window of its scene open: opening one closes the open one first.
/// Raises WindowChanged on every open (with the window) and close (with null), and closes
/// the open window on the back key while CanQuitWindowWithBackButton.
class WindowManager : public Engine::Behaviour {
public:
    Engine::Event<Window*> WindowChanged;
    std::vector<Engine::Ref<Window>> windows;

    Window* CurrentWindow() const { return currentWindow.Get(); }
    void SetCurrentWindow(Window* window) { currentWindow = Engine::Ref<Window>(window); }
    bool CanQuitWindowWithBackButton() const { return canQuitWindowWithBackButton; }
    void SetCanQuitWindowWithBackButton(bool can) { canQuitWindowWithBackButton = can; }

    /// The first managed window that is a T (derived classes count), or null.
    template <typename T>
    T* GetWindow() const {
        for (const auto& ref : windows)
            if (auto* w = dynamic_cast<T*>(ref.Get())) return w;
        return nullptr;
    }

    void NotifyWindowOpened(Window& window);
    /// Clears the current window whichever window reports.
    void NotifyWindowClosed(Window& window);

    /// Registers in the current state's registry and becomes the manager of `windows`.
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Window> currentWindow;
    bool canQuitWindowWithBackButton = true;
};

}  // namespace Torvane
