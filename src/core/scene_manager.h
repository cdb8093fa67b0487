#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace Torvane {

/// Loads the scene of each application state and reports progress and completion.
/// A persistent object of the launch scene, registered in the global registry.
class SceneManager : public Engine::Behaviour {
public:
    /// Raised when a load begins.
    Engine::Event<> OnSceneStartLoading;
    /// Raised with the scene name when a load has finished.
    Engine::Event<const std::string&> OnSceneLoaded;

    float SceneLoadingProgress() const { return sceneLoadingProgress; }
    bool IsFirstLoad() const { return isFirstLoad; }

    /// Sets the progress to 0 and starts loading `sceneName`, replacing the current scene.
    void LoadScene(const std::string& sceneName);

    void Awake() override;

private:
    Engine::Routine LoadingRoutine(std::string sceneName);

    float sceneLoadingProgress = 0.0f;
    bool isFirstLoad = true;
};

}  // namespace Torvane
