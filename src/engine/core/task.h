#pragma once

#include <coroutine>
#include <utility>

#include "engine/core/routine.h"

namespace Torvane::Engine {

/// A real-time asynchronous task: a coroutine that co_awaits Tasks::Delay(ms) or another
/// Task. Delays run on the engine clock, ignore pause and time scale, and resume on the
/// main thread at the start of a frame. Start one with Behaviour::StartTask (cancelled
/// when that behaviour is destroyed) or Tasks::Run (lives until done or the engine reset).
class Task : public CoroutineOwner<Task> {
public:
    Task() = default;

private:
    friend class CoroutineOwner<Task>;
    explicit Task(Handle h) : CoroutineOwner(h) {}
};

class Tasks {
public:
    struct DelayAwaiter {
        double seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Task::Handle h) const noexcept {
            RoutineScheduler::Suspend(h.promise().slot, h, WaitKind::Delay, seconds);
        }
        void await_resume() const noexcept {}
    };

    /// Waits `milliseconds` of engine-clock time, resuming at the start of a later frame.
    /// A negative delay is rejected.
    static DelayAwaiter Delay(int milliseconds);
    /// Starts a task that belongs to no object.
    static TaskHandle Run(Task task);
    static void Cancel(TaskHandle handle) { RoutineScheduler::Cancel(handle); }
    static bool IsRunning(TaskHandle handle) { return RoutineScheduler::IsRunning(handle); }
};

}  // namespace Torvane::Engine
