#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane {

class WindowManager;

/// A full screen of the menu, opened and closed through its window manager, which keeps
/// at most one window open.
class Window : public Engine::Behaviour {
public:
    Engine::Ref<WindowManager> relatedWindowManager;

    /// OnWindowOpen, then tells the manager. Without a manager nothing opens: the error
    /// names the window (every window of a scene must be listed in its manager).
    void Open();
    /// OnWindowClose, then tells the manager (an error without one; the window still closes).
    void Close();
    void SetWindowManager(WindowManager* manager);

    /// Default: activates the window's object.
    virtual void OnWindowOpen();
    /// Default: deactivates the window's object.
    virtual void OnWindowClose();
};

}  // namespace Torvane
