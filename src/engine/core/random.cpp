/*
 * Produces the game's random numbers from one shared 128-bit state. SplitMix64 spreads a seed over
 * that state, NextUInt steps it, and the ranges and unit floats are all built from NextUInt's
 * output. Any extra draw therefore shifts every later result until the state is seeded again.
 */
#include "engine/core/random.h"

#include <algorithm>

namespace Torvane::Engine {

namespace {

constexpr int kStartSeed = 0;

struct State {
    std::uint32_t s[4];
};

// Advances `x` in place, so consecutive calls give different words.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

State Seeded(int seed) {
    // Goes through 32 bits first, so a negative seed is not sign-extended: -1 becomes 4294967295.
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    State st{{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
              static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)}};
    // xoshiro must not start from all zeros.
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
    return st;
}

State& Current() {
    static State state = Seeded(kStartSeed);
    return state;
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Unbiased draw in [0, span), span > 0 (Lemire's multiply-and-reject).
std::uint32_t Below(std::uint32_t span) {
    std::uint64_t m = static_cast<std::uint64_t>(Random::NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(m);
    // The threshold is 2^32 mod span and so below span, which lets most draws skip the division.
    // For span 3 it is 1: only a draw of 0 is rejected, leaving 2^32 - 1 draws that divide evenly
    // by 3.
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(Random::NextUInt()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

}  // namespace

void Random::InitState(int seed) { Current() = Seeded(seed); }

void Random::Reset() { InitState(kStartSeed); }

std::uint32_t Random::NextUInt() {
    std::uint32_t* s = Current().s;
    // The result and `t` both need s[1] as it was before the step changes it.
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::UnitFromBits(std::uint32_t bits) {
    return static_cast<float>(static_cast<double>(bits >> 8) / 16777215.0);
}

float Random::value() { return UnitFromBits(NextUInt()); }

int Random::Range(int minInclusive, int maxExclusive) {
    // Keeps the span passed to Below above zero. Equal bounds consume no draw, unlike in the float
    // version.
    if (minInclusive == maxExclusive) return minInclusive;
    // 64-bit bounds keep the subtraction from overflowing; the widest span, 2^32 - 1, still fits
    // the unsigned type. Reversed bounds count down: Range(5, 2) has span 3 and gives 5, 4 or 3.
    const std::int64_t lo = minInclusive;
    const std::int64_t hi = maxExclusive;
    const auto span = static_cast<std::uint32_t>(hi > lo ? hi - lo : lo - hi);
    const std::int64_t r = Below(span);
    return static_cast<int>(hi > lo ? lo + r : lo - r);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double t = value();
    const double lo = minInclusive;
    const double hi = maxInclusive;
    const double r = lo + (hi - lo) * t;
    // Rounding must not push the result past either bound.
    return static_cast<float>(std::clamp(r, std::min(lo, hi), std::max(lo, hi)));
}

}  // namespace Torvane::Engine
