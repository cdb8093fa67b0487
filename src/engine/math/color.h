/*
 * Holds a colour as four plain floats, with constexpr named colours, blending and multiplication.
 * The constructor and the operators don't enforce the 0..1 range.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::Engine {

/// An RGBA colour with components in 0..1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    static constexpr Color Lerp(Color x, Color y, float t) {
        // Clamped so the result stays between the endpoints: from black to white, 0.25 gives a
        // grey of 0.25 and 1.5 gives white.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Alpha is multiplied too, so two colours of alpha 0.5 give 0.25.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Compares the floats exactly, so a colour computed in steps may differ from a constant it
    // looks equal to.
    constexpr bool operator==(const Color&) const = default;

    /// Parses "#rrggbb" or "#rrggbbaa"; none for anything else.
    static std::optional<Color> FromHex(std::string_view text);
    /// "rrggbb" in lower case, without the '#'.
    std::string ToHex() const;
};

}  // namespace Torvane::Engine
