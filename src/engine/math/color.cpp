/*
 * Converts colours to and from hex text, one byte per component.
 */
#include "engine/math/color.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Torvane::Engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
// Clamps before scaling, so out-of-range components saturate; 0.5 gives 127.5, which rounds to
// 128, or 80 in hex.
int ToByte(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.empty() || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 1 for the six-digit form. "#ff8000" gives 1, 128 / 255 (about 0.502) and 0.
    float parts[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = HexDigit(text[2 * i]);
        int lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(parts[0], parts[1], parts[2], parts[3]);
}

std::string Color::ToHex() const { return fmt::format("{:02x}{:02x}{:02x}", ToByte(r), ToByte(g), ToByte(b)); }

}  // namespace Torvane::Engine
