#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Button;
}

namespace Torvane::Core {
class EndGameUI;
}

namespace Torvane::Core::EventsBus::Events {
class GameEndEvent;
}

namespace Torvane {

/// The buttons of the end-of-match screen of campaign levels: back to the map, the next
/// level (only after a win, and only when there is one), and the same level again.
class EndGameButtonsController : public Engine::Behaviour {
public:
    // Editor fields.
    Engine::Ref<Engine::Button> mapButton;
    Engine::Ref<Engine::Button> nextMapButton;
    Engine::Ref<Engine::Button> okButton;
    Engine::Ref<Engine::Button> restartButton;
    Engine::Ref<Engine::Button> levelUnlockedSubmitButton;  // may be absent
    Engine::Ref<Core::EndGameUI> endGameUI;

    /// Hides the end screen and goes to the main menu.
    void BackToMenu();
    /// Makes the next campaign level current and plays it; nothing (with an error) when the
    /// current level is not a wave level or has no next level.
    void NextLevel();
    /// Plays the current level again; nothing (with an error) when it is not a wave level.
    void Restart();

    /// Takes the buttons' presses and listens for the end of the match.
    void Start() override;
    void OnDestroy() override;

private:
    void OnGameEnd(const Core::EventsBus::Events::GameEndEvent& event);
    void HideEndScreen();

    bool listening = false;
};

}  // namespace Torvane
