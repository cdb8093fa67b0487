/*
 * Shows a progress panel during scene loads, driven by two SceneManager events. The start event
 * empties the bar and activates the object, Update eases the bar towards the reported progress,
 * and the loaded event fills it and starts the delayed hide. The shared pendingHide handle lets a
 * new load cancel the last one's hide.
 */
#include "ui/scene_loading_panel.h"

#include "core/scene_manager.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/core/time.h"

namespace Torvane {

void SceneLoadingPanel::Start() {
    // The panel has to outlive the scene being replaced, or it would be gone before the loaded
    // event arrives.
    gameObject().DontDestroyOnLoad();
    SceneManager* manager = sceneManager.Get();
    if (!manager) {
        Engine::Debug::LogError("SceneLoadingPanel '{}': sceneManager is not set", name());
        return;
    }
    manager->OnSceneStartLoading.Subscribe(Engine::Delegate<void()>(this, &SceneLoadingPanel::OnSceneStartLoading));
    manager->OnSceneLoaded.Subscribe(Engine::Delegate<void(const std::string&)>(this, &SceneLoadingPanel::OnSceneLoaded));
}

void SceneLoadingPanel::OnDestroy() {
    if (SceneManager* manager = sceneManager.Get()) {
        manager->OnSceneStartLoading.Unsubscribe(Engine::Delegate<void()>(this, &SceneLoadingPanel::OnSceneStartLoading));
        manager->OnSceneLoaded.Unsubscribe(
            Engine::Delegate<void(const std::string&)>(this, &SceneLoadingPanel::OnSceneLoaded));
    }
}

void SceneLoadingPanel::Update() {
    Engine::Image* bar = loadingBar.Get();
    SceneManager* manager = sceneManager.Get();
    if (!bar || !manager) return;
    const float from = bar->fillAmount();
    const float t = Engine::Time::deltaTime();
    // Moves by the share t of the remaining gap: from 0.2 towards 0.7, a frame of 0.02 s gives
    // 0.21. The cap at 1 keeps a frame longer than a second from overshooting.
    bar->SetFillAmount(from + (manager->SceneLoadingProgress() - from) * (t < 1.0f ? t : 1.0f));
}

void SceneLoadingPanel::OnSceneStartLoading() {
    // A load that starts while the last one's hide is pending keeps the panel up.
    StopCoroutine(pendingHide);
    pendingHide = {};
    if (Engine::Image* bar = loadingBar.Get()) bar->SetFillAmount(0.0f);
    gameObject().SetActive(true);
}

void SceneLoadingPanel::OnSceneLoaded(const std::string&) {
    if (Engine::Image* bar = loadingBar.Get()) bar->SetFillAmount(1.0f);
    // A panel that is not active has nothing to hide, so no routine is started.
    if (gameObject().activeInHierarchy()) pendingHide = StartCoroutine(HideAfterDelay());
}

Engine::Routine SceneLoadingPanel::HideAfterDelay() {
    co_await Engine::WaitForSeconds(kHideDelay);
    pendingHide = {};
    gameObject().SetActive(false);
}

}  // namespace Torvane
