#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane {

class Window;
class WindowManager;

/// The platform back key leaves the application from the main menu exactly when no window
/// is open (an open window is closed by its manager instead).
class MainMenuBackButtonController : public Engine::Behaviour {
public:
    Engine::Ref<WindowManager> windowManager;

    void Start() override;
    void OnDestroy() override;

private:
    void OnWindowChanged(Window* window);
};

}  // namespace Torvane
