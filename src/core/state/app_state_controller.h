#pragma once

#include <memory>

#include "core/manager_holder.h"
#include "core/state/app_state.h"
#include "engine/core/behaviour.h"

namespace Torvane::Core::State {

/// Holds the current application state and the global registry. The first controller
/// created becomes `I` and survives scene loads.
class AppStateController : public Engine::Behaviour {
public:
    /// The instance; null before the first controller exists or after it was destroyed.
    static AppStateController* I();

    AppState* CurrentState() const { return currentState.get(); }
    Core::ManagerHolder& GlobalManagerHolder() { return globalManagerHolder; }

    /// Exits the current state (if any), makes `state` current and enters it.
    void ChangeState(std::unique_ptr<AppState> state);

    void Awake() override;
    void OnDestroy() override;

    /// Forgets the instance, for tests that start from a fresh engine.
    static void ResetInstance();

private:
    std::unique_ptr<AppState> currentState;
    Core::ManagerHolder globalManagerHolder;
};

}  // namespace Torvane::Core::State
