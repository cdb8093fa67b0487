/*
 * Gives tests the arithmetic to judge whether two colours can be told apart. Simulate, ToLab and
 * RelativeLuminance first undo the sRGB curve through ToLinear; DeltaE and ContrastRatio then
 * compare two colours by those results. The functions keep no state.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/color.h"

namespace Torvane::Testing {

/// Colour checks for tests: simulated colour-vision deficiencies (full-strength dichromacy,
/// Machado, Oliveira and Fernandes 2009, in linear RGB), CIELAB distance (1976) and the WCAG
/// contrast ratio of two sRGB colours.
enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

// Uses a straight line near black and a power curve above it; 0.5 becomes about 0.214. ToSrgb is
// the inverse.
inline float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
inline float ToSrgb(float c) { return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f; }

inline Engine::Color Simulate(Engine::Color c, Vision vision) {
    using M = std::array<std::array<float, 3>, 3>;
    // Indexed by the enum's value, so the matrices must stay in the order of Vision's enumerators;
    // Normal is the identity.
    static constexpr M kMatrices[] = {
        {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {{{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}},
        {{{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}},
        {{{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}},
    };
    const M& m = kMatrices[static_cast<int>(vision)];
    const float in[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    float out[3];
    // The sums can leave 0..1, so they are clamped before encoding: pure green under Protanopia
    // gives a red of 1.052583, cut to 1.
    for (int i = 0; i < 3; ++i)
        out[i] = ToSrgb(std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0f, 1.0f));
    return {out[0], out[1], out[2], c.a};
}

inline std::array<float, 3> ToLab(Engine::Color c) {
    const float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    // Dividing x and z by the white point brings white to about 1 on each axis, so it comes out
    // near L 100, a 0, b 0. The weights of y already add up to 1.
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

// Black against white gives about 100. Alpha plays no part.
inline float DeltaE(Engine::Color a, Engine::Color b) {
    const auto la = ToLab(a), lb = ToLab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

inline float RelativeLuminance(Engine::Color c) {
    return 0.2126f * ToLinear(c.r) + 0.7152f * ToLinear(c.g) + 0.0722f * ToLinear(c.b);
}

/// `over` (with its alpha) laid on the opaque `under`.
inline Engine::Color Over(Engine::Color over, Engine::Color under) {
    // Mixes the encoded values directly, not in linear light: white at alpha 0.25 over black gives
    // 0.25.
    const float a = over.a;
    return {over.r * a + under.r * (1 - a), over.g * a + under.g * (1 - a), over.b * a + under.b * (1 - a), 1.0f};
}

// The lighter colour goes on top, so argument order does not matter: white and black give 1.05 /
// 0.05 = 21. Alpha is ignored, so lay a translucent colour on its background with Over first.
inline float ContrastRatio(Engine::Color a, Engine::Color b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace Torvane::Testing
