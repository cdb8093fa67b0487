#pragma once

#include <memory>

#include "core/events_bus/event_bus_controller.h"
#include "core/pool.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"

// The game set-up the benchmarks share: a clean engine and game singletons and a state to run
// in. Units that stand still and never strike come from the test kit (support/unit_rig.h).
namespace Torvane::Bench {

/// Clears the scene, the pool, the event bus and the state controller.
inline void ResetGame() {
    Engine::Engine::Reset();
    Core::Pool::I().Clear();
    Core::EventsBus::EventBusController::I().Clear();
    Core::State::AppStateController::ResetInstance();
}

/// A state that only has a name: what the components that ask for the current state need.
class BenchState : public Core::State::AppState {
public:
    explicit BenchState(const char* name = "BenchState") : name_(name) {}
    const char* Name() const override { return name_; }

private:
    const char* name_;
};

/// Puts a state controller in the scene and enters a BenchState of that name.
inline Core::State::AppStateController& EnterState(const char* name = "BenchState") {
    auto& controller =
        Engine::World::CreateGameObject("AppStateController").AddComponent<Core::State::AppStateController>();
    controller.ChangeState(std::make_unique<BenchState>(name));
    return controller;
}

}  // namespace Torvane::Bench
