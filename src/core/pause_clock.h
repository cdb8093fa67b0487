#pragma once

#include "engine/core/routine.h"
#include "engine/core/task.h"

namespace Torvane::Core {

/// Match time of one pausable object: a clock that stands still while its owner is paused,
/// so that a delay counts only the time the match ran. On the scaled game clock (what
/// routines wait on) or on the engine's real-time clock (what asynchronous tasks wait on).
/// The owner forwards its Pause and UnPause; waits hold a pointer to the clock, so they run
/// in routines or tasks of the object that owns it.
class PauseClock {
public:
    enum class Kind { Scaled, RealTime };

    explicit PauseClock(Kind kind = Kind::Scaled) : kind(kind) {}

    void Pause();
    void UnPause();
    bool Paused() const { return paused; }

    /// Seconds of the underlying clock less the time spent paused.
    double Now() const;

    /// A routine that returns once `seconds` of unpaused scaled time have passed (at least
    /// one frame). Without a pause it ends in the frame WaitForSeconds would.
    Engine::Routine WaitFor(float seconds) const;
    /// A task that returns once `milliseconds` of unpaused real time have passed (at least
    /// one frame). Without a pause it ends in the frame Tasks::Delay would.
    Engine::Task DelayFor(int milliseconds) const;

private:
    double Underlying() const;

    Kind kind;
    bool paused = false;
    double pausedAt = 0.0;
    double pausedTotal = 0.0;
};

}  // namespace Torvane::Core
