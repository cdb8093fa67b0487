/*
 * Coroutine chains live in a slot table and are resumed in separate passes for task delays, frame
 * waits and end-of-frame waits. Start fills a slot and runs the chain to its first suspension;
 * awaiters record what they wait for through Suspend, and a later pass finds the slot in a
 * start-ordered list and calls Resume, which frees it once the chain is done, faulted or stopped.
 * Handles and list entries pair a slot index with a generation, so they stop matching when the
 * slot is freed. The shared SchedulerState has no locking, which ties all calls to one thread.
 */
#include "engine/core/routine.h"

#include <array>
#include <exception>
#include <new>

#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/task.h"
#include "engine/core/time.h"

namespace Torvane::Engine {

namespace {

struct Slot {
    std::coroutine_handle<> top;   // owns the chain
    std::coroutine_handle<> leaf;  // the innermost suspended coroutine
    Behaviour* owner = nullptr;
    // Deadline on the scaled clock for ScaledSeconds and on Clock::Now() for RealSeconds and
    // Delay; other kinds ignore it.
    double until = 0.0;
    bool (*test)(void*) = nullptr;
    // Points into the ConditionWait awaiter inside the suspended frame, so it is usable only while
    // that wait lasts.
    void* testObject = nullptr;
    int frame = 0;  // frame of the last suspension
    // Starts at 1 because a handle with generation 0 reads as empty.
    std::uint32_t generation = 1;
    // Above zero while the chain's code or its condition test is on the call stack; its frame must
    // not be destroyed then.
    int running = 0;
    WaitKind kind = WaitKind::None;
    bool inUse = false;
    bool isTask = false;
    bool expected = true;
    bool lateSuspend = false;  // suspended during the end-of-frame pass
    bool stopRequested = false;
    bool faulted = false;
};

// Accumulated float steps may fall a hair short of the target; that must not cost a frame.
constexpr double kTimeEpsilon = 1e-6;

struct Entry {
    std::uint32_t slot;
    std::uint32_t generation;
};

struct SchedulerState {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Entry> routines;  // start order
    std::vector<Entry> tasks;     // start order
    // Counts list entries whose slot was freed, so that Compact can return without a scan when
    // there are none.
    std::size_t staleRoutines = 0;
    std::size_t staleTasks = 0;
    std::size_t liveRoutines = 0;
    std::size_t liveTasks = 0;
    bool inEndOfFramePass = false;
};

SchedulerState& S() {
    static SchedulerState state;
    return state;
}

// Passes call this after their index loop, since erasing during it would shift entries not yet
// visited. The remaining entries keep their start order.
void Compact(std::vector<Entry>& list, std::size_t& stale) {
    if (stale == 0) return;
    auto& slots = S().slots;
    std::erase_if(list, [&](const Entry& e) { return slots[e.slot].generation != e.generation; });
    stale = 0;
}

// Coroutine frames are recycled through per-size free lists; sanitizer builds use the
// global heap so that use-after-free of a frame is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif
constexpr std::size_t kGranule = 64;
constexpr std::size_t kPooledClasses = 64;  // frames up to 4 KiB

// The link is written into the freed frame itself, so the free lists need no memory of their own.
struct FreeBlock {
    FreeBlock* next;
};
std::array<FreeBlock*, kPooledClasses>& FreeLists() {
    static std::array<FreeBlock*, kPooledClasses> lists{};
    return lists;
}

}  // namespace

void* RoutineScheduler::AllocateFrame(std::size_t size) {
    // Rounds up to 64-byte classes: 100 bytes gives 163 / 64 = 2, served from list 1 with 128-byte
    // blocks. 4096 bytes is class 64, the last one pooled; 4097 gives 65 and goes to the heap.
    std::size_t cls = (size + kGranule - 1) / kGranule;
    if (!kPoolFrames || cls == 0 || cls > kPooledClasses) return ::operator new(size);
    FreeBlock*& head = FreeLists()[cls - 1];
    if (head) {
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    // Allocates the whole class size rather than `size`, so the block can later hold any frame of
    // that class.
    return ::operator new(cls * kGranule);
}

// `size` must equal the allocated size, because it alone decides whether the block goes to the
// heap or to which list. Pooled blocks are kept for reuse and not handed back to the heap.
void RoutineScheduler::FreeFrame(void* frame, std::size_t size) noexcept {
    std::size_t cls = (size + kGranule - 1) / kGranule;
    if (!kPoolFrames || cls == 0 || cls > kPooledClasses) {
        ::operator delete(frame);
        return;
    }
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = FreeLists()[cls - 1];
    FreeLists()[cls - 1] = block;
}

// Rethrows to find the exception's type. The coroutine then reaches its final suspend, where
// FinalAwaiter sees the fault and does not continue the parent; control falls back to Resume,
// which frees the whole chain.
void CoroutinePromiseBase::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError("Routine failed and was stopped: {}", e.what());
    } catch (...) {
        Debug::LogError("Routine failed with an unknown error and was stopped");
    }
    RoutineScheduler::Fault(slot);
}

// The list entry and counters are in place before the first Resume, because the coroutine may
// finish, stop itself or start others during that call. The returned handle can therefore already
// read as finished.
RoutineScheduler::Started RoutineScheduler::Start(std::coroutine_handle<> top, std::uint32_t& promiseSlot,
                                                  Behaviour* owner, bool isTask) {
    SchedulerState& s = S();
    std::uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    Slot& slot = s.slots[index];
    slot.top = top;
    slot.leaf = top;
    slot.owner = owner;
    slot.inUse = true;
    slot.isTask = isTask;
    slot.kind = WaitKind::None;
    slot.frame = Time::frameCount();
    // Awaiters read the slot index from the promise, so it must be set before the coroutine first
    // runs.
    promiseSlot = index;
    // Copied before Resume, which may grow the table or free this slot and change its generation.
    Started started{index, slot.generation};
    if (isTask) {
        s.tasks.push_back({index, slot.generation});
        ++s.liveTasks;
        if (owner) ++owner->taskCount_;
    } else {
        s.routines.push_back({index, slot.generation});
        ++s.liveRoutines;
        if (owner) ++owner->routineCount_;
    }
    Resume(index);
    return started;
}

void RoutineScheduler::Resume(std::uint32_t index) {
    auto& slots = S().slots;
    slots[index].kind = WaitKind::None;
    ++slots[index].running;
    std::coroutine_handle<> leaf = slots[index].leaf;
    leaf.resume();
    Slot& after = S().slots[index];  // the resumed code may have grown the table
    --after.running;
    // A finished child continues its parent within the same resume call, so only `top` tells
    // whether the chain has ended. With nested runs, the outermost one does the freeing.
    if (after.running == 0 && (after.top.done() || after.faulted || after.stopRequested)) Free(index);
}

void RoutineScheduler::Free(std::uint32_t index) {
    SchedulerState& s = S();
    Slot& slot = s.slots[index];
    if (Behaviour* owner = slot.owner) {
        if (slot.isTask)
            --owner->taskCount_;
        else
            --owner->routineCount_;
    }
    // Saved before the slot is wiped. Destroying `top` also destroys awaited children, since each
    // parent's frame holds the awaiter that owns its child.
    std::coroutine_handle<> top = slot.top;
    bool isTask = slot.isTask;
    std::uint32_t nextGeneration = slot.generation + 1;
    slot = Slot{};
    // The new generation invalidates old handles. After 0xffffffff the sum wraps to 0, which would
    // read as an empty handle, so 1 is used.
    slot.generation = nextGeneration == 0 ? 1 : nextGeneration;
    s.freeSlots.push_back(index);
    // The list entry itself stays until Compact, because a pass may be walking the list right now.
    if (isTask) {
        ++s.staleTasks;
        --s.liveTasks;
    } else {
        ++s.staleRoutines;
        --s.liveRoutines;
    }
    // Destroyed last: destructors of the routine's locals may start or stop others.
    if (top) top.destroy();
}

void RoutineScheduler::StopSlot(std::uint32_t index) {
    Slot& slot = S().slots[index];
    if (!slot.inUse) return;
    if (slot.running > 0) {
        // It is on the call stack: detach it now, free it when it next suspends.
        if (slot.owner) {
            if (slot.isTask)
                --slot.owner->taskCount_;
            else
                --slot.owner->routineCount_;
            // Without an owner, Free does not lower the count a second time and StopOwnedBy no
            // longer matches this slot.
            slot.owner = nullptr;
        }
        slot.stopRequested = true;
        return;
    }
    Free(index);
}

void RoutineScheduler::Suspend(std::uint32_t index, std::coroutine_handle<> leaf, WaitKind kind, double seconds) {
    SchedulerState& s = S();
    Slot& slot = s.slots[index];
    slot.leaf = leaf;
    slot.kind = kind;
    // The passes for tasks and frame waits skip slots suspended in the current frame, so even a
    // zero-second wait lasts until the next one.
    slot.frame = Time::frameCount();
    slot.lateSuspend = s.inEndOfFramePass;
    switch (kind) {
        case WaitKind::ScaledSeconds: slot.until = Time::timeAsDouble() + seconds; break;
        case WaitKind::RealSeconds:
        case WaitKind::Delay: slot.until = Clock::Now() + seconds; break;
        default: break;
    }
}

void RoutineScheduler::SuspendOnCondition(std::uint32_t index, std::coroutine_handle<> leaf, bool (*test)(void*),
                                          void* object, bool expected) {
    Suspend(index, leaf, WaitKind::Condition, 0.0);
    Slot& slot = S().slots[index];
    slot.test = test;
    slot.testObject = object;
    slot.expected = expected;
}

// The bounds check also covers kNoSlot, the index held by a promise that was never given a slot.
void RoutineScheduler::Fault(std::uint32_t index) {
    if (index < S().slots.size()) S().slots[index].faulted = true;
}

bool RoutineScheduler::IsFaulted(std::uint32_t index) { return index < S().slots.size() && S().slots[index].faulted; }

// A routine that was asked to stop reads as finished at once, even while its frame is still on the
// call stack.
bool RoutineScheduler::IsRunning(RoutineHandle h) {
    const auto& slots = S().slots;
    return h && h.slot < slots.size() && slots[h.slot].generation == h.generation && slots[h.slot].inUse &&
           !slots[h.slot].stopRequested && !slots[h.slot].isTask;
}

bool RoutineScheduler::IsRunning(TaskHandle h) {
    const auto& slots = S().slots;
    return h && h.slot < slots.size() && slots[h.slot].generation == h.generation && slots[h.slot].inUse &&
           !slots[h.slot].stopRequested && slots[h.slot].isTask;
}

void RoutineScheduler::Stop(RoutineHandle h) {
    if (IsRunning(h)) StopSlot(h.slot);
}

void RoutineScheduler::Cancel(TaskHandle h) {
    if (IsRunning(h)) StopSlot(h.slot);
}

std::size_t RoutineScheduler::routineCount() { return S().liveRoutines; }
std::size_t RoutineScheduler::taskCount() { return S().liveTasks; }

void RoutineScheduler::StopOwned(Behaviour& owner, RoutineHandle h) {
    if (IsRunning(h) && S().slots[h.slot].owner == &owner) StopSlot(h.slot);
}

// `count` refers to the owner's own counter, which StopSlot lowers, so the loop ends as soon as
// the last match is stopped. It walks by index because destructors run by StopSlot may start
// others and reallocate the list.
void RoutineScheduler::StopOwnedBy(Behaviour& owner, bool tasks) {
    int& count = tasks ? owner.taskCount_ : owner.routineCount_;
    if (count == 0) return;
    SchedulerState& s = S();
    auto& list = tasks ? s.tasks : s.routines;
    for (std::size_t i = 0; i < list.size() && count > 0; ++i) {
        Entry e = list[i];
        const Slot& slot = s.slots[e.slot];
        if (slot.generation == e.generation && slot.owner == &owner) StopSlot(e.slot);
    }
}

// Tasks started during the pass are appended and visited too, but their suspension frame is the
// current one, so they wait for a later frame.
void RoutineScheduler::ResumeDueTasks() {
    SchedulerState& s = S();
    const int frame = Time::frameCount();
    const double now = Clock::Now();
    for (std::size_t i = 0; i < s.tasks.size(); ++i) {
        Entry e = s.tasks[i];
        const Slot& slot = s.slots[e.slot];
        if (slot.generation != e.generation || slot.kind != WaitKind::Delay || slot.frame >= frame) continue;
        // A 250 ms delay begun at 10.0 is due at 10.25; a clock reading of 10.2499995 already
        // passes thanks to the epsilon.
        if (now + kTimeEpsilon >= slot.until) Resume(e.slot);
    }
    Compact(s.tasks, s.staleTasks);
}

void RoutineScheduler::ResumeFrameWaits() {
    SchedulerState& s = S();
    const int frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    const double real = Clock::Now();
    for (std::size_t i = 0; i < s.routines.size(); ++i) {
        Entry e = s.routines[i];
        Slot& slot = s.slots[e.slot];
        if (slot.generation != e.generation || slot.frame >= frame) continue;
        bool ready = false;
        switch (slot.kind) {
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::ScaledSeconds: ready = now + kTimeEpsilon >= slot.until; break;
            case WaitKind::RealSeconds: ready = real + kTimeEpsilon >= slot.until; break;
            case WaitKind::Condition: {
                // The predicate is user code: it may start routines (growing the table) or
                // stop its own, so the slot counts as running while it is evaluated.
                auto test = slot.test;
                void* object = slot.testObject;
                const bool expected = slot.expected;
                ++slot.running;
                bool failed = false;
                try {
                    // WaitUntil expects true and WaitWhile false, so one comparison serves both.
                    ready = test(object) == expected;
                } catch (const std::exception& ex) {
                    Debug::LogError("Routine condition failed and the routine was stopped: {}", ex.what());
                    failed = true;
                }
                // Fetched again because the predicate may have moved the table, leaving `slot`
                // dangling.
                Slot& after = s.slots[e.slot];
                --after.running;
                if (failed) after.stopRequested = true;
                if (after.stopRequested) {
                    StopSlot(e.slot);
                    continue;
                }
                break;
            }
            default: break;
        }
        if (ready) Resume(e.slot);
    }
    Compact(s.routines, s.staleRoutines);
}

void RoutineScheduler::ResumeEndOfFrame() {
    SchedulerState& s = S();
    const int frame = Time::frameCount();
    s.inEndOfFramePass = true;
    for (std::size_t i = 0; i < s.routines.size(); ++i) {
        Entry e = s.routines[i];
        const Slot& slot = s.slots[e.slot];
        if (slot.generation != e.generation || slot.kind != WaitKind::EndOfFrame) continue;
        // A wait begun earlier in frame 10 resumes in frame 10's pass. One begun during that pass
        // has lateSuspend set and is held until frame 11, which stops a routine started here from
        // resuming twice in one pass.
        if (slot.frame < frame || !slot.lateSuspend) Resume(e.slot);
    }
    s.inEndOfFramePass = false;
    Compact(s.routines, s.staleRoutines);
}

void RoutineScheduler::Reset() {
    SchedulerState& s = S();
    for (std::uint32_t i = 0; i < s.slots.size(); ++i)
        if (s.slots[i].inUse) Free(i);
    s.routines.clear();
    s.tasks.clear();
    // Free raised these counts for entries that the cleared lists no longer hold.
    s.staleRoutines = s.staleTasks = 0;
    s.inEndOfFramePass = false;
}

Tasks::DelayAwaiter Tasks::Delay(int milliseconds) {
    if (milliseconds < 0)
        throw std::invalid_argument("Tasks::Delay: milliseconds is negative (" + std::to_string(milliseconds) + ")");
    // Floating-point division keeps fractions: 250 becomes 0.25 seconds.
    return DelayAwaiter{milliseconds / 1000.0};
}

// Release moves the frame out of `task`, whose destructor would otherwise destroy it; from Start
// on, the slot owns it. The body runs at once up to its first suspension, and an empty Task gives
// an empty handle.
TaskHandle Tasks::Run(Task task) {
    Task::Handle h = task.Release();
    if (!h) return {};
    auto started = RoutineScheduler::Start(h, h.promise().slot, nullptr, true);
    return {started.slot, started.generation};
}

}  // namespace Torvane::Engine
