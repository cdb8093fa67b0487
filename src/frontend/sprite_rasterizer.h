#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/sprite.h"

namespace Torvane::Frontend {

class Font;

/// RGBA pixels, 8 bits each, row 0 at the top; colours not premultiplied.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Engine::Color At(int x, int y) const;
};

/// Paints procedural sprites: the shape filled, an outline along its edge, the glyph
/// centred on top. Edges are antialiased by 4x4 supersampling.
class SpriteRasterizer {
public:
    static constexpr int kMaxSide = 512;

    /// The sprite at its native size (each side clamped to 1..kMaxSide). Without a font the
    /// glyph is left out.
    static Bitmap Rasterize(const Engine::Sprite& sprite, Font* font);
};

}  // namespace Torvane::Frontend
