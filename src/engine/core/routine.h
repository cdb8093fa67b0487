#pragma once

#include <cmath>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Torvane::Engine {

class Behaviour;

/// What a suspended routine or task waits for.
enum class WaitKind : std::uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, Condition, EndOfFrame, Delay };

/// Identifies a started routine; stays valid (and reads as finished) after it ends.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// Identifies a started task.
struct TaskHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const TaskHandle&) const = default;
};

/// Runs routines and tasks for the frame loop. Every started coroutine chain has a slot;
/// slots are visited in start order. Frames come from a recycling pool, so a steady state
/// allocates nothing. Main thread only.
class RoutineScheduler {
public:
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;

    static bool IsRunning(RoutineHandle handle);
    static bool IsRunning(TaskHandle handle);
    static void Stop(RoutineHandle handle);
    static void Cancel(TaskHandle handle);
    /// Running routines (tasks) in total, for tests and benchmarks.
    static std::size_t routineCount();
    static std::size_t taskCount();

    // Used by the awaiters and promises below.
    static void Suspend(std::uint32_t slot, std::coroutine_handle<> leaf, WaitKind kind, double seconds);
    static void SuspendOnCondition(std::uint32_t slot, std::coroutine_handle<> leaf, bool (*test)(void*),
                                   void* object, bool expected);
    static void Fault(std::uint32_t slot);
    static bool IsFaulted(std::uint32_t slot);
    static void* AllocateFrame(std::size_t size);
    static void FreeFrame(void* frame, std::size_t size) noexcept;

private:
    friend class Behaviour;
    friend class Tasks;
    friend class World;
    friend class Engine;

    struct Started {
        std::uint32_t slot;
        std::uint32_t generation;
    };
    static Started Start(std::coroutine_handle<> top, std::uint32_t& promiseSlot, Behaviour* owner, bool isTask);
    static void StopOwnedBy(Behaviour& owner, bool tasks);
    static void StopOwned(Behaviour& owner, RoutineHandle handle);
    static void ResumeDueTasks();     // frame step 1
    static void ResumeFrameWaits();   // frame step 7
    static void ResumeEndOfFrame();   // frame step 11
    static void Reset();
    static void StopSlot(std::uint32_t slot);
    static void Resume(std::uint32_t slot);
    static void Free(std::uint32_t slot);
};

/// Shared by the promises of Routine and Task.
struct CoroutinePromiseBase {
    std::uint32_t slot = RoutineScheduler::kNoSlot;
    std::coroutine_handle<> continuation;

    static void* operator new(std::size_t size) { return RoutineScheduler::AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineScheduler::FreeFrame(frame, size); }

    std::suspend_always initial_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    /// A failure inside a routine is logged and ends the whole chain it belongs to.
    void unhandled_exception() noexcept;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto& p = h.promise();
            if (p.continuation && !RoutineScheduler::IsFaulted(p.slot)) return p.continuation;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

/// Owns one coroutine frame of the kind `Self` (Routine or Task): movable, destroys a frame
/// that was never started, and lets a coroutine of the same kind await it as a child.
template <typename Self>
class CoroutineOwner {
public:
    struct promise_type : CoroutinePromiseBase {
        Self get_return_object() noexcept { return Self(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    CoroutineOwner() = default;
    CoroutineOwner(CoroutineOwner&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    CoroutineOwner& operator=(CoroutineOwner&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~CoroutineOwner() {
        if (handle_) handle_.destroy();
    }
    bool valid() const { return static_cast<bool>(handle_); }

    struct Awaiter {
        Self child;
        bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            auto& p = child.handle_.promise();
            p.slot = parent.promise().slot;
            p.continuation = parent;
            return child.handle_;
        }
        void await_resume() const noexcept {}
    };
    /// Starts the child at once; the caller resumes when it ends.
    Awaiter operator co_await() && noexcept { return Awaiter{Self(Release())}; }

protected:
    explicit CoroutineOwner(Handle h) : handle_(h) {}

private:
    friend class Behaviour;
    friend class Tasks;
    Handle Release() { return std::exchange(handle_, {}); }
    Handle handle_;
};

/// A delayed routine: a coroutine that co_awaits NextFrame(), WaitForSeconds(s),
/// WaitForSecondsRealtime(s), WaitForEndOfFrame(), WaitUntil(pred), WaitWhile(pred) or
/// another Routine (which starts at once and resumes the caller when it ends).
/// Start one with Behaviour::StartCoroutine; a Routine never started does nothing.
class Routine : public CoroutineOwner<Routine> {
public:
    Routine() = default;

private:
    friend class CoroutineOwner<Routine>;
    explicit Routine(Handle h) : CoroutineOwner(h) {}
};

/// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineScheduler::Suspend(h.promise().slot, h, WaitKind::NextFrame, 0.0);
    }
    void await_resume() const noexcept {}
};

/// Resumes after `seconds` of scaled time (a time scale of 0 holds it), at the earliest
/// in the next frame. Negative waits count as zero.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : seconds_(Checked(seconds, "WaitForSeconds")) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineScheduler::Suspend(h.promise().slot, h, WaitKind::ScaledSeconds, seconds_);
    }
    void await_resume() const noexcept {}

    static double Checked(float seconds, const char* what) {
        if (std::isnan(seconds)) throw std::invalid_argument(std::string(what) + ": seconds is NaN");
        return seconds < 0.0f ? 0.0 : static_cast<double>(seconds);
    }

private:
    double seconds_;
};

/// Resumes after `seconds` of real time as the engine clock counts it; ignores time scale.
class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds)
        : seconds_(WaitForSeconds::Checked(seconds, "WaitForSecondsRealtime")) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineScheduler::Suspend(h.promise().slot, h, WaitKind::RealSeconds, seconds_);
    }
    void await_resume() const noexcept {}

private:
    double seconds_;
};

/// Resumes at the end of this frame (after LateUpdate and rendering), or of the next one
/// when already there.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineScheduler::Suspend(h.promise().slot, h, WaitKind::EndOfFrame, 0.0);
    }
    void await_resume() const noexcept {}
};

/// Checks the predicate once per frame after Update, from the next frame on, and resumes
/// when it returns `expected`. The predicate lives in the awaiter, inside the routine's frame.
template <typename F>
class ConditionWait {
public:
    ConditionWait(F predicate, bool expected) : predicate_(std::move(predicate)), expected_(expected) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        RoutineScheduler::SuspendOnCondition(h.promise().slot, h, &Test, &predicate_, expected_);
    }
    void await_resume() const noexcept {}

private:
    static bool Test(void* p) { return static_cast<bool>((*static_cast<F*>(p))()); }
    F predicate_;
    bool expected_;
};

template <typename F>
ConditionWait<std::decay_t<F>> WaitUntil(F&& predicate) {
    return ConditionWait<std::decay_t<F>>(std::forward<F>(predicate), true);
}

template <typename F>
ConditionWait<std::decay_t<F>> WaitWhile(F&& predicate) {
    return ConditionWait<std::decay_t<F>>(std::forward<F>(predicate), false);
}

}  // namespace Torvane::Engine
