#pragma once

#include "engine/ref.h"
#include "ui/window.h"

namespace Torvane::Engine {
class CanvasGroup;
}

namespace Torvane {

/// The warleader's menu window. It fades instead of being switched off: closed, it stays
/// active, invisible and out of the pointer's way.
class WarleaderWindow : public Window {
public:
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    /// Alpha 1, blocking rays and interactable.
    void OnWindowOpen() override;
    /// Alpha 0, neither blocking nor interactable; the object stays active.
    void OnWindowClose() override;
};

}  // namespace Torvane
