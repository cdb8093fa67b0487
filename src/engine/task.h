#pragma once

#include <coroutine>
#include <utility>

#include "engine/routine.h"

namespace Torvane::Engine {

/// A real-time asynchronous task: a coroutine that co_awaits Tasks::Delay(ms) or another
/// Task. Delays run on the engine clock, ignore pause and time scale, and resume on the
/// main thread at the start of a frame. Start one with Behaviour::StartTask (cancelled
/// when that behaviour is destroyed) or Tasks::Run (lives until done or the engine reset).
class Task {
public:
    struct promise_type : CoroutinePromiseBase {
        Task get_return_object() noexcept { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Task() {
        if (handle_) handle_.destroy();
    }
    bool valid() const { return static_cast<bool>(handle_); }

    struct Awaiter;
    /// Starts the child at once; the caller resumes when it ends.
    Awaiter operator co_await() && noexcept;

private:
    friend class Behaviour;
    friend class Tasks;
    explicit Task(Handle h) : handle_(h) {}
    Handle Release() { return std::exchange(handle_, {}); }
    Handle handle_;
};

struct Task::Awaiter {
    Task child;
    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        auto& p = child.handle_.promise();
        p.slot = parent.promise().slot;
        p.continuation = parent;
        return child.handle_;
    }
    void await_resume() const noexcept {}
};

inline Task::Awaiter Task::operator co_await() && noexcept { return Awaiter{std::move(*this)}; }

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
