/*
 * Gives one reading of real time from either of two sources: a count that Advance raises, or a
 * base reading plus the time elapsed on the steady clock.
 */
#include "engine/core/clock.h"

#include <chrono>

namespace Torvane::Engine {

namespace {
using Steady = std::chrono::steady_clock;

struct ClockState {
    ClockMode mode = ClockMode::Stepped;
    double stepped = 0.0;
    double wallBase = 0.0;  // reading when the wall clock took over
    Steady::time_point wallStart = Steady::now();
};

ClockState& C() {
    static ClockState state;
    return state;
}

double WallElapsed() { return std::chrono::duration<double>(Steady::now() - C().wallStart).count(); }
}  // namespace

double Clock::Now() {
    const ClockState& c = C();
    return c.mode == ClockMode::Stepped ? c.stepped : c.wallBase + WallElapsed();
}

ClockMode Clock::mode() { return C().mode; }

void Clock::SetMode(ClockMode mode) {
    ClockState& c = C();
    if (c.mode == mode) return;
    // Read before the mode changes, since Now depends on it. Stepped at 12.5 s and switched to
    // Wall, the clock reads 15.5 three seconds later; switching back holds it there until Advance.
    double now = Now();
    c.mode = mode;
    if (mode == ClockMode::Wall) {
        c.wallBase = now;
        c.wallStart = Steady::now();
    } else {
        c.stepped = now;
    }
}

void Clock::Advance(double seconds) {
    // In Wall mode the step is ignored, or frame time would count twice.
    if (C().mode == ClockMode::Stepped) C().stepped += seconds;
}

void Clock::Reset() { C() = ClockState{}; }

}  // namespace Torvane::Engine
