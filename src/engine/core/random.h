#pragma once

#include <cstdint>

namespace Torvane::Engine {

/// The game's one random generator (xoshiro128** seeded through splitmix64). Every random draw
/// of the game goes through it; the same seed gives the same draws on every platform.
/// Main thread only.
class Random {
public:
    /// Restarts the sequence from `seed`.
    static void InitState(int seed);
    /// Back to the start-up state (seed 0); for tests.
    static void Reset();

    /// A whole number in [minInclusive, maxExclusive). Returns minInclusive when the bounds are
    /// equal; with maxExclusive < minInclusive the draw is from (maxExclusive, minInclusive].
    static int Range(int minInclusive, int maxExclusive);
    /// A number in [minInclusive, maxInclusive]; both ends can come out. Reversed bounds work
    /// the same way (the result lies between them).
    static float Range(float minInclusive, float maxInclusive);
    /// A number in [0, 1], both ends included.
    static float value();

    /// The raw next 32 bits of the generator.
    static std::uint32_t NextUInt();
    /// The mapping `value` uses: the top 24 bits over 2^24 - 1, so all ones gives exactly 1.
    static float UnitFromBits(std::uint32_t bits);
};

}  // namespace Torvane::Engine
