#pragma once

#include <string>

#include "core/manager_holder.h"
#include "engine/core/delegate.h"
#include "engine/core/ref.h"

namespace Torvane {
class SceneManager;
}

namespace Torvane::Core::State {

/// An empty configuration record, kept for states that may take settings.
class StateConfig {};

/// One screen of the application: loads its scene and owns the registry its scene's
/// components fill. Replaced (and dropped) by AppStateController::ChangeState.
class AppState {
public:
    AppState() = default;
    virtual ~AppState() = default;
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    Core::ManagerHolder& GetManagerHolder() { return managerHolder; }

    virtual void OnEnter() {}
    /// The common clean-up: stop every sound, empty the pool, clear the event bus and set
    /// the time scale back to 1, in that order.
    virtual void OnExit();

    /// The state's name for the log ("TutorialState").
    virtual const char* Name() const = 0;

protected:
    /// Takes the scene manager from the global registry, subscribes `OnSceneLoaded` of this
    /// state and loads the scene. False (with a logged error) when there is no scene manager.
    bool LoadOwnScene(const std::string& sceneName);
    /// Called once when the load this state asked for has finished.
    virtual void OnSceneLoaded(const std::string& sceneName) { (void)sceneName; }

private:
    void HandleSceneLoaded(const std::string& sceneName);
    void StopListening();

    Core::ManagerHolder managerHolder;
    Engine::Ref<SceneManager> sceneManager;  // lives on a persistent object, but a reset may take it
    std::string requestedScene;
    bool listening = false;
};

}  // namespace Torvane::Core::State
