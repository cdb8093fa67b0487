/*
 * Renders small sprites and samples single pixels to pin down shape coverage, outline placement,
 * size limits and glyph centring. Each test fills in a Sprite and passes it to the static
 * Rasterize, which returns a Bitmap, so the tests share no state. A font is handed over only in
 * the glyph test; the other sprites carry no glyph and get nullptr.
 */
#include "frontend/sprite_rasterizer.h"

#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "frontend/font.h"

namespace Torvane::Frontend {
namespace {

using Engine::Color;
using Engine::Sprite;
using Engine::SpriteShape;

// The tolerance of 0.02 is about five steps of an 8-bit channel, so rounding passes but a clearly
// blended edge pixel does not.
void ExpectColor(Color got, Color want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 0.02f) << where;
    EXPECT_NEAR(got.g, want.g, 0.02f) << where;
    EXPECT_NEAR(got.b, want.b, 0.02f) << where;
    EXPECT_NEAR(got.a, want.a, 0.02f) << where;
}

TEST(SpriteRasterizer, ShapesCoverTheirAreaAndLeaveTheRestClear) {
    const Color fill{0.2f, 0.6f, 1.0f, 1.0f};
    const struct {
        SpriteShape shape;
        bool cornerFilled;  // the pixel in the top-left corner
        bool edgeMidFilled; // the pixel in the middle of the left edge
    } cases[] = {
        {SpriteShape::Rectangle, true, true},  {SpriteShape::RoundedRectangle, false, true},
        {SpriteShape::Circle, false, true},    {SpriteShape::Diamond, false, true},
        {SpriteShape::Triangle, false, false}, {SpriteShape::Star, false, false},
    };
    for (const auto& c : cases) {
        Sprite sprite;
        sprite.shape = c.shape;
        sprite.fill = fill;
        sprite.size = {32, 32};
        const Bitmap bmp = SpriteRasterizer::Rasterize(sprite, nullptr);
        ASSERT_EQ(bmp.width, 32);
        ASSERT_EQ(bmp.height, 32);
        const int shape = static_cast<int>(c.shape);
        ExpectColor(bmp.At(16, 16), fill, "centre");
        // Half coverage decides whether a pixel counts as filled. For the circle, the corner lies
        // about 22 pixels from the centre, outside the radius of 16, while the middle of the left
        // edge is just inside it.
        EXPECT_EQ(bmp.At(0, 0).a > 0.5f, c.cornerFilled) << "corner of shape " << shape;
        EXPECT_EQ(bmp.At(0, 16).a > 0.5f, c.edgeMidFilled) << "left edge of shape " << shape;
    }
}

TEST(SpriteRasterizer, OutlineRunsAlongTheEdgeAroundTheFill) {
    Sprite sprite;
    sprite.shape = SpriteShape::Circle;
    sprite.fill = Color::white();
    sprite.outline = {1, 0, 0, 1};
    sprite.size = {64, 64};
    const Bitmap bmp = SpriteRasterizer::Rasterize(sprite, nullptr);
    ExpectColor(bmp.At(32, 32), Color::white(), "centre");
    // Column 1 rather than 0, to land in the outline and not on its possibly blended rim.
    ExpectColor(bmp.At(1, 32), {1, 0, 0, 1}, "left edge");
    EXPECT_LT(bmp.At(0, 0).a, 0.01f);
}

TEST(SpriteRasterizer, SizeIsClampedToSaneBounds) {
    Sprite sprite;
    sprite.size = {0, 1e9f};
    Bitmap bmp = SpriteRasterizer::Rasterize(sprite, nullptr);
    EXPECT_EQ(bmp.width, 1);
    EXPECT_EQ(bmp.height, SpriteRasterizer::kMaxSide);
    // NaN compares false with every number, so a plain less-than clamp would let it through; it
    // must end up as 1, like the negative height.
    sprite.size = {std::numeric_limits<float>::quiet_NaN(), -5};
    bmp = SpriteRasterizer::Rasterize(sprite, nullptr);
    EXPECT_EQ(bmp.width, 1);
    EXPECT_EQ(bmp.height, 1);
    // A 1 by 1 bitmap holds four values, one per channel.
    EXPECT_EQ(bmp.pixels.size(), 4u);
}

TEST(SpriteRasterizer, GlyphIsDrawnInTheMiddle) {
    std::unique_ptr<Font> font = Font::LoadDefault();
    if (!font) GTEST_SKIP() << "the UI font is not installed";
    Sprite sprite;
    sprite.shape = SpriteShape::Rectangle;
    sprite.fill = Color::white();
    sprite.glyph = "I";
    sprite.glyphColor = Color::black();
    sprite.size = {48, 48};
    const Bitmap bmp = SpriteRasterizer::Rasterize(sprite, font.get());
    // The upright stroke of the I crosses the centre; the sides stay white.
    EXPECT_LT(bmp.At(24, 24).r, 0.3f);
    ExpectColor(bmp.At(4, 24), Color::white(), "left of the glyph");
    ExpectColor(bmp.At(24, 2), Color::white(), "above the glyph");
}

}  // namespace
}  // namespace Torvane::Frontend
