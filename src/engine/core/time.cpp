/*
 * Keeps one set of frame clocks and works out how many fixed steps each frame owes. BeginFrame
 * advances the scaled and unscaled clocks, and TakeFixedSteps must follow it to turn the new
 * scaled time into a step count. Each step then runs between BeginFixedStep and EndFixedStep,
 * which switch what deltaTime answers.
 */
#include "engine/core/time.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/clock.h"

namespace Torvane::Engine {

namespace {
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    int frameCount = 0;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;
    // Scaled time that no fixed step has used yet; the remainder carries over to the next frame.
    double fixedAccumulator = 0.0;
    bool inFixedStep = false;
};

TimeState& T() {
    static TimeState state;
    return state;
}
}  // namespace

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::timeScale() { return T().timeScale; }

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f)
        throw std::invalid_argument("Time::SetTimeScale: scale must be finite and not negative, got " +
                                    std::to_string(scale));
    T().timeScale = scale;
}

float Time::time() { return static_cast<float>(T().time); }
double Time::timeAsDouble() { return T().time; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Clock::Now()); }
int Time::frameCount() { return T().frameCount; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }

void Time::SetFixedDeltaTime(float seconds) {
    // A step of 0 would never shrink the accumulator in TakeFixedSteps and would end in an fmod by
    // 0, which is NaN.
    if (!std::isfinite(seconds) || seconds <= 0.0f)
        throw std::invalid_argument("Time::SetFixedDeltaTime: seconds must be positive, got " +
                                    std::to_string(seconds));
    T().fixedDeltaTime = seconds;
}

float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

void Time::BeginFrame(float unscaledDt) {
    TimeState& t = T();
    ++t.frameCount;
    t.unscaledDeltaTime = unscaledDt;
    t.deltaTime = unscaledDt * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += unscaledDt;
    t.fixedAccumulator += t.deltaTime;
}

int Time::TakeFixedSteps() {
    TimeState& t = T();
    const double step = t.fixedDeltaTime;
    int steps = 0;
    // With a step of 0.02, a frame of 0.13 s takes 5 steps, leaves about 0.03, and the fmod below
    // cuts that to about 0.01.
    while (t.fixedAccumulator >= step && steps < kMaxFixedStepsPerFrame) {
        t.fixedAccumulator -= step;
        ++steps;
    }
    // A long frame does not make later frames catch up: the debt beyond the cap is dropped.
    if (t.fixedAccumulator >= step) t.fixedAccumulator = std::fmod(t.fixedAccumulator, step);
    return steps;
}

void Time::BeginFixedStep() {
    // The flag must be cleared by EndFixedStep, or deltaTime would keep answering the fixed step
    // for the rest of the frame.
    T().inFixedStep = true;
    T().fixedTime += T().fixedDeltaTime;
}

void Time::EndFixedStep() { T().inFixedStep = false; }

void Time::Reset() { T() = TimeState{}; }

}  // namespace Torvane::Engine
