/*
 * Runs each scene load as a coroutine and reports it through a progress value and two events.
 * AppState::LoadOwnScene subscribes to OnSceneLoaded before it calls LoadScene, and compares the
 * name the event carries with the one it asked for.
 */
#include "core/scene_manager.h"

#include <algorithm>

#include "analytics/analytics_service.h"
#include "core/state/app_state_controller.h"
#include "engine/core/debug.h"
#include "engine/core/scene_manager.h"

namespace Torvane {

void SceneManager::Awake() {
    if (auto* controller = Core::State::AppStateController::I())
        controller->GlobalManagerHolder().AddManager(this);
    else
        Engine::Debug::LogError("SceneManager: no AppStateController exists to register with");
}

void SceneManager::LoadScene(const std::string& sceneName) {
    sceneLoadingProgress = 0.0f;
    StartCoroutine(LoadingRoutine(sceneName));
}

// Takes the name by value: the coroutine lives on after LoadScene returns, when a reference could
// dangle.
Engine::Routine SceneManager::LoadingRoutine(std::string sceneName) {
    OnSceneStartLoading.Invoke();
    Engine::AsyncOperation operation = Engine::SceneManager::LoadSceneAsync(sceneName);
    // The engine has logged the unknown name; there is no fallback scene.
    if (!operation) co_return;
    if (isFirstLoad) AnalyticsService::SendEvent("Game_start_loading");
    while (!operation.isDone()) {
        // A reported 0.5 becomes 0.45 and 1.0 becomes 0.9, so 1 is kept for a finished load.
        sceneLoadingProgress = std::clamp(operation.progress() * 0.9f, 0.0f, 1.0f);
        co_await Engine::NextFrame();
    }
    sceneLoadingProgress = 1.0f;
    if (isFirstLoad) AnalyticsService::SendEvent("Game_finish_Loading");
    // Cleared before the event, so its handlers already see IsFirstLoad as false.
    isFirstLoad = false;
    OnSceneLoaded.Invoke(sceneName);
}

}  // namespace Torvane
