#include "core/pause_clock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/time.h"

namespace Torvane::Core {

namespace {
// The scheduler wakes a wait this close to its end; the same margin ends ours.
constexpr double kDueMargin = 1e-5;
}  // namespace

double PauseClock::Underlying() const {
    return kind == Kind::Scaled ? Engine::Time::timeAsDouble() : Engine::Clock::Now();
}

void PauseClock::Pause() {
    if (paused) return;
    paused = true;
    pausedAt = Underlying();
}

void PauseClock::UnPause() {
    if (!paused) return;
    paused = false;
    pausedTotal += Underlying() - pausedAt;
}

double PauseClock::Now() const { return (paused ? pausedAt : Underlying()) - pausedTotal; }

// Each wait is for what is left; match time never runs faster than the clock under it, so
// the end is never passed by more than the frame it falls in.
Engine::Routine PauseClock::WaitFor(float seconds) const {
    const double end = Now() + seconds;
    double left = seconds;
    do {
        co_await Engine::WaitForSeconds(static_cast<float>(left));
        left = end - Now();
    } while (left > kDueMargin);
}

Engine::Task PauseClock::DelayFor(int milliseconds) const {
    const double end = Now() + milliseconds / 1000.0;
    int wait = milliseconds;
    for (;;) {
        co_await Engine::Tasks::Delay(wait);
        const double left = end - Now();
        if (left <= kDueMargin) co_return;
        wait = std::max(1, static_cast<int>(std::ceil(left * 1000.0)));
    }
}

}  // namespace Torvane::Core
