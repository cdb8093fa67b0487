#include "core/state/app_state_controller.h"

#include <stdexcept>

#include "engine/core/debug.h"
#include "engine/core/ref.h"
#include "engine/core/screen.h"

namespace Torvane::Core::State {

namespace {
Engine::Ref<AppStateController>& Instance() {
    static Engine::Ref<AppStateController> instance;
    return instance;
}
}  // namespace

AppStateController* AppStateController::I() { return Instance().Get(); }

void AppStateController::ResetInstance() { Instance().Reset(); }

void AppStateController::Awake() {
    if (!Instance()) Instance() = Engine::Ref<AppStateController>(this);
    gameObject().DontDestroyOnLoad();
    Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
}

void AppStateController::OnDestroy() {
    // The state's hooks may reach the controller; drop the state while it still exists.
    currentState.reset();
}

void AppStateController::ChangeState(std::unique_ptr<AppState> state) {
    if (!state) throw std::invalid_argument("ChangeState: state is null");
    // The old state lives until the new one has entered: its exit may still be on the stack.
    std::unique_ptr<AppState> previous = std::move(currentState);
    if (previous) previous->OnExit();
    currentState = std::move(state);
    Engine::Debug::Log("state: {} -> {}", previous ? previous->Name() : "start", currentState->Name());
    currentState->OnEnter();
}

}  // namespace Torvane::Core::State
