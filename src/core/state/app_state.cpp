#include "core/state/app_state.h"

#include "core/events_bus/event_bus_controller.h"
#include "core/pool.h"
#include "core/scene_manager.h"
#include "core/state/app_state_controller.h"
#include "core/state/state_services.h"
#include "engine/debug.h"
#include "engine/time.h"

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
    AppStateController* controller = AppStateController::I();
    sceneManager = controller ? controller->GlobalManagerHolder().GetManager<SceneManager>() : nullptr;
    if (!sceneManager) {
        Engine::Debug::LogError("{}: no SceneManager in the global registry; cannot load scene \"{}\"", Name(),
                                sceneName);
        return false;
    }
    sceneManager->OnSceneLoaded.Subscribe(Engine::Delegate(this, &AppState::HandleSceneLoaded));
    listening = true;
    requestedScene = sceneName;
    sceneManager->LoadScene(sceneName);
    return true;
}

void AppState::HandleSceneLoaded(const std::string& sceneName) {
    // Loads are queued: a load another state asked for may finish while this one waits.
    if (sceneName != requestedScene) return;
    StopListening();
    OnSceneLoaded(sceneName);
}

void AppState::StopListening() {
    if (!listening) return;
    listening = false;
    // The scene manager lives on a persistent object, but a world reset may have taken it.
    if (SceneManager* current = AppStateController::I()
                                    ? AppStateController::I()->GlobalManagerHolder().GetManager<SceneManager>()
                                    : nullptr;
        current == sceneManager && sceneManager)
        sceneManager->OnSceneLoaded.Unsubscribe(Engine::Delegate(this, &AppState::HandleSceneLoaded));
}

}  // namespace Torvane::Core::State
