#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Button;
class Image;
}  // namespace Torvane::Engine

namespace Torvane::Core {
class GameController;
}

namespace Torvane::GameUI {

/// Pauses the match, and continues it on the next press; the pause screen covers the
/// battlefield while paused.
class PauseButton : public Engine::Behaviour {
public:
    // Editor fields.
    Engine::Ref<Engine::Button> pauseButton;
    Engine::Ref<Engine::Image> pauseImage;     // shown while running
    Engine::Ref<Engine::Image> continueImage;  // shown while paused
    Engine::Ref<Engine::Image> pauseScreen;    // shown while paused
    Engine::Ref<Core::GameController> gameController;  // the match's when unset

    /// Continues a paused match or pauses a running one, then shows the images for it.
    void OnClick();

    /// Finds the match's controller and takes the button's presses.
    void Start() override;
    void OnDestroy() override;

private:
    void ShowPaused(bool paused);

    bool listening = false;
};

}  // namespace Torvane::GameUI
