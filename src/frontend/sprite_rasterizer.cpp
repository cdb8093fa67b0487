/*
 * Paints a sprite into an RGBA bitmap on the CPU. Each pixel is sampled at 16 points against a
 * shape test, and the share of hits sets how strongly the outline and then the fill are blended
 * in. The glyph, if there is one, is laid out by TextLayout and copied from the font's atlas with
 * the same blend. Shape and text coordinates run upwards while bitmap rows run down, so both
 * passes flip y.
 */
#include "frontend/sprite_rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "frontend/font.h"
#include "frontend/text_layout.h"

namespace Torvane::Frontend {

using Engine::Color;
using Engine::SpriteShape;

namespace {
struct Point {
    float x, y;
};

// Even-odd test: each edge crossed by a ray going right from (x, y) flips the answer, so an odd
// number of crossings means inside. `j` trails `i` by one and starts at the last point, which
// brings in the closing edge.
bool InPolygon(const Point* pts, int count, float x, float y) {
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const Point a = pts[i], b = pts[j];
        // The first condition holds only when the ends lie on different sides of y, so b.y - a.y
        // is never zero in the division and horizontal edges are skipped.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Whether (x, y), in units where the sprite spans -1..1 on both axes, lies in the shape
// shrunk by `inset` (same units) — the inset shape is the fill inside the outline.
bool Inside(SpriteShape shape, float x, float y, float inset, float aspect) {
    switch (shape) {
        case SpriteShape::Rectangle: return std::abs(x) <= 1 - inset && std::abs(y) <= 1 - inset;
        case SpriteShape::RoundedRectangle: {
            // Corner radius as a share of the shorter side, in each axis's units.
            const float r = 0.35f;
            // Dividing by the aspect keeps the corner round in pixels. At 200x100 the aspect is 2,
            // so rx is 0.175 of a 100 pixel half-width and ry 0.35 of a 50 pixel half-height: 17.5
            // pixels each.
            const float rx = aspect >= 1 ? r / aspect : r, ry = aspect >= 1 ? r : r * aspect;
            const float ax = std::abs(x), ay = std::abs(y);
            const float limit = 1 - inset;
            if (ax > limit || ay > limit) return false;
            const float cx = limit - rx, cy = limit - ry;
            // Only a point beyond both cx and cy is in a corner square and needs the ellipse test;
            // the rest of the box is solid.
            if (ax <= cx || ay <= cy) return true;
            const float dx = (ax - cx) / rx, dy = (ay - cy) / ry;
            return dx * dx + dy * dy <= 1;
        }
        case SpriteShape::Circle: {
            const float limit = 1 - inset;
            // The units follow the sprite's sides, so a sprite that is not square gets an ellipse.
            return x * x + y * y <= limit * limit;
        }
        // The edges run at 45 degrees in these units: moving one inwards by `inset` lowers |x| +
        // |y| by inset times the square root of 2.
        case SpriteShape::Diamond: return std::abs(x) + std::abs(y) <= 1 - inset * 1.41421356f;
        case SpriteShape::Triangle: {
            const float s = 1 - inset * 2;
            const Point pts[] = {{0, 1 * s}, {1 * s, -1 * s + inset}, {-1 * s, -1 * s + inset}};
            return InPolygon(pts, 3, x, y);
        }
        case SpriteShape::Star: {
            const float s = 1 - inset * 1.8f;
            std::array<Point, 10> pts{};
            for (int i = 0; i < 10; ++i) {
                // Starts at 90 degrees, the top tip, and steps 36 degrees; even points are tips
                // and odd ones notches. The 0.05 shift down evens out the margins, as the lower
                // tips reach only to about -0.81 before it.
                const float angle = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / 5.0f);
                const float radius = (i % 2 == 0 ? 1.0f : 0.45f) * s;
                pts[static_cast<std::size_t>(i)] = {radius * std::cos(angle), radius * std::sin(angle) - 0.05f};
            }
            return InPolygon(pts.data(), 10, x, y);
        }
    }
    return false;
}

// Source-over blend of a straight-alpha colour onto a straight-alpha pixel.
void Blend(std::uint8_t* px, Color c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    // Past this return a is above zero, and so is outA, the divisor below.
    if (a <= 0) return;
    const float da = px[3] / 255.0f;
    const float outA = a + da * (1 - a);
    const auto channel = [&](int i, float src) {
        const float dst = px[i] / 255.0f;
        // Dividing by outA keeps the stored colour straight. Half coverage on an empty pixel gives
        // alpha 0.5 with the source colour undimmed; on an opaque pixel it gives alpha 1 and the
        // average of the two colours.
        const float v = outA > 0 ? (src * a + dst * da * (1 - a)) / outA : 0;
        px[i] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    channel(0, c.r);
    channel(1, c.g);
    channel(2, c.b);
    px[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
}
}  // namespace

// No range check: x must be in 0..width-1 and y in 0..height-1.
Color Bitmap::At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, pixels[i + 3] / 255.0f};
}

Bitmap SpriteRasterizer::Rasterize(const Engine::Sprite& sprite, Font* font) {
    Bitmap bmp;
    const auto side = [](float v) {
        // NaN and infinity are caught first because lround has no defined result for them; they
        // become 1, as does a size of 0.3 that rounds to 0.
        return std::isfinite(v) ? std::clamp(static_cast<int>(std::lround(v)), 1, kMaxSide) : 1;
    };
    bmp.width = side(sprite.size.x);
    bmp.height = side(sprite.size.y);
    // Zero bytes are transparent, so pixels the shape misses stay see-through.
    bmp.pixels.assign(static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.height) * 4, 0);

    const float w = static_cast<float>(bmp.width), h = static_cast<float>(bmp.height);
    const float aspect = w / h;
    // Outline of about 6% of the shorter side, at least a pixel and a half.
    const float outlinePx = std::max(1.5f, std::min(w, h) * 0.06f);
    // Converts pixels to shape units, where a side spans 2. A 100x100 sprite has a 6 pixel outline
    // and an inset of 0.12; at 20x20 the minimum of 1.5 pixels applies and gives 0.15.
    const float inset = outlinePx * 2.0f / std::min(w, h);
    const bool hasOutline = sprite.outline.a > 0;
    constexpr int kSamples = 4;
    for (int py = 0; py < bmp.height; ++py) {
        for (int px = 0; px < bmp.width; ++px) {
            // `outer` counts samples within the whole shape, `inner` those that belong to the
            // fill. Without an outline the two are equal.
            int outer = 0, inner = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4x4 grid in the pixel, at offsets 0.125,
                    // 0.375, 0.625 and 0.875. The y line subtracts from 1 so that row 0 is the
                    // top.
                    const float fx = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / w * 2 - 1;
                    const float fy = 1 - (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / h * 2;
                    if (!Inside(sprite.shape, fx, fy, 0, aspect)) continue;
                    ++outer;
                    if (!hasOutline || Inside(sprite.shape, fx, fy, inset, aspect)) ++inner;
                }
            std::uint8_t* p = &bmp.pixels[(static_cast<std::size_t>(py) * static_cast<std::size_t>(bmp.width) +
                                           static_cast<std::size_t>(px)) * 4];
            constexpr float kAll = kSamples * kSamples;
            // The outline is painted over the full shape, not just a ring, so a translucent fill
            // lets it show through. With 16 outer and 8 inner samples and opaque colours, the
            // pixel ends up as an even mix of both.
            if (hasOutline) Blend(p, sprite.outline, static_cast<float>(outer) / kAll);
            // The fill covers the inner part; the outline shows around it.
            if (inner > 0) {
                if (hasOutline) {
                    Blend(p, sprite.fill, static_cast<float>(inner) / kAll);
                } else {
                    Blend(p, sprite.fill, static_cast<float>(outer) / kAll);
                }
            }
        }
    }

    if (!sprite.glyph.empty() && font) {
        // The glyph takes 60% of the shorter side, so a 100 pixel sprite asks for size 60; small
        // sprites stop at the font's minimum.
        const int pixelSize = std::max(Font::kMinPixelSize, static_cast<int>(std::min(w, h) * 0.6f));
        const BakedFont& baked = font->AtSize(pixelSize);
        std::vector<PlacedGlyph> glyphs;
        TextLayout::Layout({{sprite.glyph, sprite.glyphColor}}, baked, Engine::Rect{0, 0, w, h},
                           Engine::TextAnchor::MiddleCenter, glyphs);
        for (const PlacedGlyph& g : glyphs) {
            // Glyph quads are in y-up pixels; the bitmap's rows run down.
            const int x0 = static_cast<int>(std::floor(g.x0)), x1 = static_cast<int>(std::ceil(g.x1));
            const int y0 = static_cast<int>(std::floor(g.y0)), y1 = static_cast<int>(std::ceil(g.y1));
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    // The layout may overflow its rect, so pixels off the bitmap are dropped here
                    // before they are indexed.
                    if (x < 0 || x >= bmp.width || y < 0 || y >= bmp.height) continue;
                    // Maps the pixel's centre to atlas coordinates: for a quad from x 10 to 20,
                    // pixel 10 samples 5% of the way across. The clamps below keep centres just
                    // outside the quad from indexing past the atlas.
                    const float tu = g.u0 + (static_cast<float>(x) + 0.5f - g.x0) / (g.x1 - g.x0) * (g.u1 - g.u0);
                    const float tv = g.v0 + (static_cast<float>(y) + 0.5f - g.y0) / (g.y1 - g.y0) * (g.v1 - g.v0);
                    const int ax = std::clamp(static_cast<int>(tu * static_cast<float>(baked.atlasWidth)), 0, baked.atlasWidth - 1);
                    const int ay = std::clamp(static_cast<int>(tv * static_cast<float>(baked.atlasHeight)), 0, baked.atlasHeight - 1);
                    const float coverage =
                        baked.atlas[static_cast<std::size_t>(ay) * static_cast<std::size_t>(baked.atlasWidth) +
                                    static_cast<std::size_t>(ax)] / 255.0f;
                    // With a height of 64, y 0 lands in row 63.
                    const int row = bmp.height - 1 - y;
                    Blend(&bmp.pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(bmp.width) +
                                       static_cast<std::size_t>(x)) * 4],
                          g.color, coverage);
                }
        }
    }
    return bmp;
}

}  // namespace Torvane::Frontend
