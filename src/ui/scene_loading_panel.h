#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Torvane::Engine {
class Image;
}

namespace Torvane {

class SceneManager;

/// Covers scene changes: shown (its object activated) when a load starts, its bar
/// following the load progress, hidden 0.2 s after the load has finished. Survives scene
/// loads.
class SceneLoadingPanel : public Engine::Behaviour {
public:
    static constexpr float kHideDelay = 0.2f;

    Engine::Ref<Engine::Image> loadingBar;
    Engine::Ref<SceneManager> sceneManager;

    void Start() override;
    /// The fill moves towards the load progress by the frame time.
    void Update() override;
    void OnDestroy() override;

private:
    void OnSceneStartLoading();
    void OnSceneLoaded(const std::string& sceneName);
    Engine::Routine HideAfterDelay();

    Engine::RoutineHandle pendingHide;
};

}  // namespace Torvane
