/*
 * Switches a behaviour on and off, and starts and stops its routines and tasks. The world carries
 * out the enabling and RoutineScheduler runs the work; callers get back a slot and generation that
 * name it.
 */
#include "engine/core/behaviour.h"

#include "engine/core/debug.h"
#include "engine/core/world.h"

namespace Torvane::Engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Written before the world is called, so hooks run from there already read the new value.
    enabled_ = enabled;
    if (enabled)
        World::EnableIfReady(*this);
    else
        World::DisableIfActive(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    // The checks come before Release, so a refused routine is still owned by the parameter.
    if (!gameObject().activeInHierarchy() || gameObject().destroying_) {
        Debug::LogError("StartCoroutine: '{}' is inactive, so the routine was not started", name());
        return {};
    }
    Routine::Handle h = routine.Release();
    auto started = RoutineScheduler::Start(h, h.promise().slot, this, false);
    return {started.slot, started.generation};
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    if (!RoutineScheduler::IsRunning(handle)) return;
    // Only this behaviour's own routines.
    if (routineCount_ == 0) return;
    RoutineScheduler::StopOwned(*this, handle);
}

void Behaviour::StopAllCoroutines() { RoutineScheduler::StopOwnedBy(*this, false); }

TaskHandle Behaviour::StartTask(Task task) {
    if (!task.valid()) return {};
    // Unlike a routine, a task may start on an inactive object; only destruction rules it out.
    if (gameObject().destroying_) {
        Debug::LogError("StartTask: '{}' is being destroyed, so the task was not started", name());
        return {};
    }
    Task::Handle h = task.Release();
    auto started = RoutineScheduler::Start(h, h.promise().slot, this, true);
    return {started.slot, started.generation};
}

}  // namespace Torvane::Engine
