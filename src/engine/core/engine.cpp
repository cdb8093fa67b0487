/*
 * Runs the frame's stages in a fixed sequence and keeps the sorted list of systems whose hooks are
 * called between them. Time and the clock advance before any stage runs, and deferred destroys
 * come last. One in-frame flag, shared by the frame and the reset, makes either throw when called
 * from inside a running frame.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/clock.h"
#include "engine/core/input.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace Torvane::Engine {

namespace {
struct Registered {
    std::shared_ptr<EngineSystem> system;
    SystemOrder order;
};

struct EngineState {
    std::vector<Registered> systems;  // sorted by order, then registration
    bool inFrame = false;
};

EngineState& E() {
    static EngineState state;
    return state;
}

// Clears the flag on every exit, so an exception from a hook does not block later frames.
struct FrameGuard {
    FrameGuard() { E().inFrame = true; }
    ~FrameGuard() { E().inFrame = false; }
};

template <typename F>
void ForEachSystem(F&& f) {
    // By index with the size re-read each turn, since a hook that registers a system may
    // reallocate the list.
    auto& systems = E().systems;
    for (std::size_t i = 0; i < systems.size(); ++i) f(*systems[i].system);
}
}  // namespace

void Engine::Frame(float unscaledDt) {
    // NaN is not less than zero, so the sign test alone would let it through; 0 is accepted.
    if (!std::isfinite(unscaledDt) || unscaledDt < 0.0f)
        throw std::invalid_argument("Engine::Frame: unscaledDt must be finite and not negative, got " +
                                    std::to_string(unscaledDt));
    // Checked before the guard exists, whose destructor would otherwise clear the outer frame's
    // flag.
    if (E().inFrame) throw std::logic_error("Engine::Frame: called from inside a frame");
    FrameGuard guard;

    Time::BeginFrame(unscaledDt);
    Clock::Advance(unscaledDt);

    RoutineScheduler::ResumeDueTasks();  // 1
    Input::Update();                     // 2
    if (Input::backButtonLeavesApp() && Input::GetKeyDown(KeyCode::Escape)) Application::Quit();
    ForEachSystem([](EngineSystem& s) { s.AfterInput(); });
    SceneManager::Advance();             // 3
    World::RunStarts();                  // 4
    for (int steps = Time::TakeFixedSteps(); steps > 0; --steps) {  // 5
        Time::BeginFixedStep();
        World::RunFixedUpdates();
        ForEachSystem([](EngineSystem& s) { s.AfterFixedStep(); });
        Time::EndFixedStep();
    }
    World::RunUpdates();                                      // 6
    RoutineScheduler::ResumeFrameWaits();                     // 7
    ForEachSystem([](EngineSystem& s) { s.Update(); });       // 8
    World::RunLateUpdates();                                  // 9
    ForEachSystem([](EngineSystem& s) { s.Render(); });       // 10
    RoutineScheduler::ResumeEndOfFrame();                     // 11
    World::FlushDestroys();                                   // 12
}

void Engine::Reset() {
    if (E().inFrame) throw std::logic_error("Engine::Reset: called from inside a frame");
    // The world goes first, so OnDisable and OnDestroy run before time, input and the scene
    // manager are reset.
    World::Reset();
    RoutineScheduler::Reset();
    Time::Reset();
    Clock::Reset();
    Input::Reset();
    Screen::Reset();
    SceneManager::Reset();
    ForEachSystem([](EngineSystem& s) { s.Reset(); });
}

void Engine::RegisterSystem(std::shared_ptr<EngineSystem> system, SystemOrder order) {
    if (!system) throw std::invalid_argument("Engine::RegisterSystem: system is null");
    auto& systems = E().systems;
    // A system already present keeps its old slot, even if the new order differs.
    for (const auto& r : systems)
        if (r.system == system) return;
    // Goes after its equals: with Physics, Animation and Audio present, another Animation lands at
    // index 2, before Audio.
    auto at = std::upper_bound(systems.begin(), systems.end(), order,
                               [](SystemOrder o, const Registered& r) { return o < r.order; });
    systems.insert(at, Registered{std::move(system), order});
}

void Engine::UnregisterSystem(const EngineSystem& system) {
    std::erase_if(E().systems, [&](const Registered& r) { return r.system.get() == &system; });
}

bool Engine::inFrame() { return E().inFrame; }

}  // namespace Torvane::Engine
