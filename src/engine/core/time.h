#pragma once

namespace Torvane::Engine {

/// Frame timing, advanced by Engine::Frame. Scaled values stop at a time scale of 0.
/// Inside FixedUpdate, deltaTime is the fixed step.
class Time {
public:
    static constexpr int kMaxFixedStepsPerFrame = 5;

    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    /// Applies from the next frame. Negative or non-finite scales are rejected.
    static void SetTimeScale(float scale);
    /// Scaled seconds since the engine started.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    /// Seconds of real time on the engine clock.
    static float realtimeSinceStartup();
    /// Frames begun so far; the first frame is 1.
    static int frameCount();
    static float fixedDeltaTime();
    /// Must be positive.
    static void SetFixedDeltaTime(float seconds);
    /// Scaled time reached by the fixed steps.
    static float fixedTime();
    static bool inFixedTimeStep();

private:
    friend class Engine;
    static void BeginFrame(float unscaledDt);
    /// Number of fixed steps this frame owes (at most kMaxFixedStepsPerFrame; the excess is dropped).
    static int TakeFixedSteps();
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();
};

}  // namespace Torvane::Engine
