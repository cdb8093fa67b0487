#pragma once

#include "core/popup.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Button;
class GameObject;
}  // namespace Torvane::Engine

namespace Torvane::GameUI {
class PauseButton;
}

namespace Torvane::UI {

/// The menu over the paused match: resume, restart (the same duel or level again), settings
/// and quit (to the main menu). The pause button shows it when it pauses and closes it when
/// the match goes on; P does what the pause button does.
class PauseMenu : public Popup {
public:
    // Editor fields.
    Engine::Ref<Engine::Button> resumeButton;
    Engine::Ref<Engine::Button> restartButton;
    Engine::Ref<Engine::Button> settingsButton;
    Engine::Ref<Engine::Button> quitButton;
    Engine::Ref<GameUI::PauseButton> pauseButton;
    Engine::Ref<Popup> settingsWindow;  // none: the settings button is hidden

    void Resume();
    /// Enters the running state anew: the duel again, or the wave level again. Other states
    /// (the tutorial) have no restart; the button is hidden there.
    void Restart();
    void OpenSettings();
    void Quit();

    /// Whether the current state can be entered again by Restart.
    static bool CanRestart();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool listening = false;
};

/// Lets P toggle the pause (and with it the menu) from an object that stays active.
class PauseKey : public Engine::Behaviour {
public:
    Engine::Ref<GameUI::PauseButton> pauseButton;
    void Update() override;
};

}  // namespace Torvane::UI
