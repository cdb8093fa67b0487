#pragma once

#include <array>
#include <string>

namespace Torvane::Core {

/// How fast the match runs: one number that every game clock follows (the frame's scaled
/// time, fixed steps, routines and the clock-time delays of tasks). It is not the pause:
/// the match pause stops its objects whatever the speed. A state change sets it back to 1.
/// The speed button, its keys and the debug panel all go through here.
class GameSpeed {
public:
    /// The speeds the match's button and keys offer, slowest first.
    static constexpr std::array<float, 4> kSteps{0.5f, 1.0f, 2.0f, 4.0f};
    /// The range any caller (the debug panel) may set.
    static constexpr float kMin = 0.25f;
    static constexpr float kMax = 4.0f;

    /// Clamps to [kMin, kMax]; a non-finite speed is logged and ignored. Returns the speed set.
    static float Set(float speed);
    static float Current();
    /// The next offered step above the current speed, wrapping from the fastest to the slowest.
    static float Cycle();
    /// "0.5x", "1x", "2x", "4x", "0.25x".
    static std::string Label(float speed);
};

}  // namespace Torvane::Core
