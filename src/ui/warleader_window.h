#pragma once

#include "engine/core/ref.h"
#include "ui/window.h"

namespace Torvane::Engine {
class CanvasGroup;
}

namespace Torvane {

/// A menu window that fades instead of being switched off: closed, it is see-through and
/// takes no presses, but its object stays active so its scripts run (the race buttons
/// announce the race at every menu start).
class WarleaderWindow : public Window {
public:
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    /// Alpha 1, presses taken.
    void OnWindowOpen() override;
    /// Alpha 0, presses let through.
    void OnWindowClose() override;
    bool IsShown() const;
};

}  // namespace Torvane
