#pragma once

namespace Torvane::Engine {

enum class ClockMode {
    Stepped,  // advances by each frame's unscaled step: headless runs and tests
    Wall,     // follows the machine's monotonic clock: the windowed game
};

/// What "real time" is for WaitForSecondsRealtime, tasks and realtimeSinceStartup.
/// After Engine::Reset the clock is stepped and reads 0.
class Clock {
public:
    /// Seconds since the clock was reset.
    static double Now();
    static ClockMode mode();
    /// Switching keeps the current reading, so waits in progress stay consistent.
    static void SetMode(ClockMode mode);

private:
    friend class Engine;
    static void Advance(double seconds);
    static void Reset();
};

}  // namespace Torvane::Engine
