#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "data/game_set.h"

namespace Torvane::Engine {
class Canvas;
}

namespace Torvane::Core {
class GameController;
class UILayout;
}  // namespace Torvane::Core

namespace Torvane::UI {
class PopupManager;
}

namespace Torvane {

class SceneManager;

/// What the scene controller needs of the battle interface's quit button.
class IGameQuitButton {
public:
    virtual ~IGameQuitButton() = default;
    virtual Engine::Event<>& OnClicked() = 0;
};

/// What the scene controller needs of the exit popup (a Popup that drops the handlers of
/// both events when it closes).
class IGameExitPopup {
public:
    virtual ~IGameExitPopup() = default;
    virtual Engine::Event<>& OnExitButtonClicked() = 0;
    virtual Engine::Event<>& OnContinueButtonClicked() = 0;
};

/// Starts the battle scene's match once the scene is there: announces the two sides' sets
/// and starts the mode's controller. Shows the battle interface shortly after the load, and
/// turns the back key and the quit button into an exit popup that pauses, continues or
/// aborts the match.
class BaseGameSceneController : public Engine::Behaviour {
public:
    static constexpr float kShowUIDelay = 0.3f;  // seconds after the load

    // Editor fields.
    Engine::Ref<Core::GameController> gameController;
    Engine::Ref<IGameQuitButton> gameQuitButton;
    Engine::Ref<Core::UILayout> gameUI;  // the battle interface
    Engine::Ref<Engine::Canvas> canvas;  // hidden when the next scene starts loading; may be absent
    bool pauseOnGameQuitPopup = true;
    bool quitGameBlocked = false;

    const Core::Data::GameSet& GameSet() const { return gameSet; }
    IGameExitPopup* GameExitPopup() const { return gameExitPopup.Get(); }

    /// Back key off, managers and scene notifications, the game set announced, the exit
    /// popup found and the quit button heard, then the match started.
    void Start() override;
    /// Takes the game set from the game context and announces it.
    virtual void InitGameSet();
    /// Publishes GameSetReadyEvent with the user's and the opponent's sets.
    void NotifyGameSetReady();
    void OnSceneStartLoading();
    void OnSceneLoaded(const std::string& name);
    /// Opens the exit popup (pausing the match when pauseOnGameQuitPopup), unless blocked.
    void OnQuitGameButton();
    void ContinueGame();
    void QuitGame();

    /// The back key opens the exit popup while the match is not paused.
    void Update() override;
    void OnDestroy() override;

protected:
    Core::Data::GameSet gameSet;
    Engine::Ref<UI::PopupManager> popupManager;
    Engine::Ref<IGameExitPopup> gameExitPopup;
    Engine::Ref<SceneManager> sceneManager;

private:
    Engine::Routine ShowUIAfterDelay();
    void StopListeningToScenes();
    void ClosePopup();

    bool listeningToScenes = false;
};

}  // namespace Torvane
