/*
 * Writes each accepted speed to both the engine's time scale and the task rate, so the two stay in
 * step. The time scale doubles as the stored current speed; no copy is kept here.
 */
#include "match/game_speed.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/task.h"
#include "engine/core/time.h"

namespace Torvane::Core {

float GameSpeed::Set(float speed) {
    // Must come before the clamp, which would let a NaN through.
    if (!std::isfinite(speed)) {
        Engine::Debug::LogError("GameSpeed: speed {} is not a number; it stays {}", speed, Current());
        return Current();
    }
    speed = std::clamp(speed, kMin, kMax);
    Engine::Time::SetTimeScale(speed);
    Engine::Tasks::SetRate(speed);
    return speed;
}

float GameSpeed::Current() { return Engine::Time::timeScale(); }

float GameSpeed::Cycle() {
    const float now = Current();
    // The small margin absorbs rounding: at 1 the next step is 2, and at 4 none is left, so it
    // wraps to 0.5.
    for (float step : kSteps)
        if (step > now + 1e-4f) return Set(step);
    return Set(kSteps.front());
}

std::string GameSpeed::Label(float speed) { return fmt::format("{:g}x", speed); }

}  // namespace Torvane::Core
