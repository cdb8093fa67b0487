#include "core/state/app_state.h"

#include "core/events_bus/event_bus_controller.h"
#include "core/manager_lookup.h"
#include "core/pool.h"
#include "core/scene_manager.h"
#include "core/state/state_services.h"
#include "engine/core/time.h"

namespace Torvane::Core::State {

void AppState::OnExit() {
    // A state replaced before its load finished must not react to the next state's load.
    StopListening();
    StateServices::Current().stopAllSounds();
    Pool::I().Clear();
    EventsBus::EventBusController::I().Clear();
    Engine::Time::SetTimeScale(1.0f);
}

bool AppState::LoadOwnScene(const std::string& sceneName) {
    SceneManager* manager = FindManager<SceneManager>(
        GlobalRegistry(), "{}: no SceneManager in the global registry; cannot load scene \"{}\"", Name(), sceneName);
    if (!manager) return false;
    sceneManager = Engine::Ref<SceneManager>(manager);
    manager->OnSceneLoaded.Subscribe(Engine::Delegate(this, &AppState::HandleSceneLoaded));
    listening = true;
    requestedScene = sceneName;
    manager->LoadScene(sceneName);
    return true;
}

void AppState::HandleSceneLoaded(const std::string& sceneName) {
    // Loads are queued: a load another state asked for may finish while this one waits.
    if (sceneName != requestedScene) return;
    // Comes before the hook: if the hook calls LoadOwnScene again, stopping afterwards would
    // remove the new subscription.
    StopListening();
    OnSceneLoaded(sceneName);
}

void AppState::StopListening() {
    if (!listening) return;
    listening = false;
    // The manager may be gone by now, and its subscriptions with it.
    if (SceneManager* manager = sceneManager.Get())
        manager->OnSceneLoaded.Unsubscribe(Engine::Delegate(this, &AppState::HandleSceneLoaded));
}

}  // namespace Torvane::Core::State
