/*
 * Lays out short texts with the default UI font and checks where the glyphs land, how lines break
 * and which colour each run keeps. Lay passes one white run through TextLayout::Layout, and the
 * tests read the placed glyph boxes in coordinates whose y grows upwards. Other tests cover
 * fallback glyphs, UTF-8 decoding and font files that cannot be loaded.
 */
#include "frontend/text_layout.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "frontend/font.h"
#include "support/storage_fixture.h"

namespace Torvane::Frontend {
namespace {

using Engine::Color;
using Engine::Rect;
using Engine::TextAnchor;

// The font is loaded once for the suite and owned by the static raw pointer, so TearDownTestSuite
// has to delete it. Without an installed font the tests skip instead of failing.
class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { font = Font::LoadDefault().release(); }
    static void TearDownTestSuite() {
        delete font;
        font = nullptr;
    }
    void SetUp() override {
        if (!font) GTEST_SKIP() << "the UI font is not installed";
    }
    static std::vector<PlacedGlyph> Lay(const std::string& text, Rect rect, TextAnchor anchor, int size = 20) {
        std::vector<PlacedGlyph> out;
        TextLayout::Layout({{text, Color::white()}}, font->AtSize(size), rect, anchor, out);
        return out;
    }
    static inline Font* font = nullptr;
};

// The rect spans x 100 to 500 and y 50 to 150, so its centre is (300, 100) and the MiddleCenter
// bounds lie 30 and 15 pixels either side.
TEST_F(TextLayoutTest, AlignsTheLineInsideTheRect) {
    const Rect rect{100, 50, 400, 100};
    const struct {
        TextAnchor anchor;
        float left, right, bottom, top;  // where the glyphs' bounds must lie
    } cases[] = {
        {TextAnchor::UpperLeft, 100, 140, 120, 150},
        {TextAnchor::MiddleCenter, 270, 330, 85, 115},
        {TextAnchor::LowerRight, 460, 500, 50, 80},
    };
    for (const auto& c : cases) {
        const auto glyphs = Lay("Hill", rect, c.anchor);
        ASSERT_EQ(glyphs.size(), 4u);
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const PlacedGlyph& g : glyphs)
            x0 = std::min(x0, g.x0), x1 = std::max(x1, g.x1), y0 = std::min(y0, g.y0), y1 = std::max(y1, g.y1);
        const int anchor = static_cast<int>(c.anchor);
        EXPECT_GE(x0, c.left - 2) << anchor;
        EXPECT_LE(x1, c.right + 2) << anchor;
        EXPECT_GE(y0, c.bottom - 2) << anchor;
        EXPECT_LE(y1, c.top + 2) << anchor;
    }
}

TEST_F(TextLayoutTest, BreaksAtSpacesAndNewlinesButKeepsLongWordsWhole) {
    const BakedFont& baked = font->AtSize(20);
    // Measuring the word keeps the test independent of the font's widths: 2.5 words leave room for
    // two and a space, but not for three.
    const float word = TextLayout::MeasureLine("gold", baked);
    // Three words in a rect two words wide: two lines.
    auto glyphs = Lay("gold gold gold", Rect{0, 0, word * 2.5f, 200}, TextAnchor::UpperLeft);
    std::set<int> lines;
    // Rounding turns a glyph's distance from the top into a line number despite differing letter
    // heights: with 24-pixel lines, tops 5 and 29 pixels down give 0 and 1.
    for (const PlacedGlyph& g : glyphs) lines.insert(static_cast<int>(std::lround((200 - g.y1) / baked.lineHeight())));
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(glyphs.size(), 12u);  // spaces draw nothing

    glyphs = Lay("a\nb\n\nc", Rect{0, 0, 500, 200}, TextAnchor::UpperLeft);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_NEAR(glyphs[0].y0 - glyphs[2].y0, 3 * baked.lineHeight(), 2.0f);  // the empty line counts

    glyphs = Lay("Unbreakable", Rect{0, 0, 10, 200}, TextAnchor::UpperLeft);
    ASSERT_EQ(glyphs.size(), 11u);
    EXPECT_NEAR(glyphs.front().y0, glyphs.back().y0, 6.0f);  // one line, overflowing
}

TEST_F(TextLayoutTest, RunsKeepTheirColours) {
    const Color gold{1, 0.8f, 0, 1};
    std::vector<PlacedGlyph> out;
    TextLayout::Layout(Engine::RichText::Parse("a<color=#ffcc00>bc</color>d", Color::white()), font->AtSize(16),
                       Rect{0, 0, 300, 40}, TextAnchor::UpperLeft, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].color, Color::white());
    EXPECT_NEAR(out[1].color.g, gold.g, 0.01f);
    EXPECT_NEAR(out[2].color.r, gold.r, 0.01f);
    EXPECT_EQ(out[3].color, Color::white());
    // The pen carries on from one run to the next instead of returning to the left edge.
    EXPECT_LT(out[0].x1, out[3].x0);
}

TEST_F(TextLayoutTest, UnknownCharactersShowAsQuestionMarks) {
    const BakedFont& baked = font->AtSize(18);
    const GlyphQuad& unknown = baked.Glyph(U'\U0001F600');
    const GlyphQuad& question = baked.Glyph(U'?');
    EXPECT_EQ(&unknown, &question);
    EXPECT_NE(&baked.Glyph(U'\u00e9'), &question);  // é is in the font
    EXPECT_NE(&baked.Glyph(U'\u2605'), &question);  // ★ too
}

TEST(FontUtf8, DecodesAndReplacesMalformedBytes) {
    const struct {
        std::string text;
        std::vector<char32_t> expected;
    } cases[] = {
        {"Ab", {U'A', U'b'}},
        {"\xc3\xa9", {U'\u00e9'}},
        {"\xe2\x82\xac!", {U'\u20ac', U'!'}},
        {"\xf0\x9f\x98\x80", {U'\U0001F600'}},
        {"\xe2\x82", {U'?', U'?'}},           // cut short: each byte is replaced
        {"\x80x", {U'?', U'x'}},              // stray continuation byte
        {"\xc3(", {U'?', U'('}},              // lead byte without its continuation
    };
    for (const auto& c : cases) {
        std::vector<char32_t> got;
        // DecodeUtf8 moves `at` forward itself, by one byte when the sequence is malformed, so the
        // loop ends and the `(` after a bad lead byte survives.
        for (std::size_t at = 0; at < c.text.size();) got.push_back(Font::DecodeUtf8(c.text, at));
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(FontLoad, NonFontFileIsRefusedWithItsName) {
    Testing::TempDir dir;
    Testing::WriteFile(dir / "broken.ttf", "not a font at all, just words");
    Engine::LogCapture log;
    EXPECT_EQ(Font::Load(dir / "broken.ttf"), nullptr);
    EXPECT_TRUE(log.HasError("broken.ttf"));
    EXPECT_EQ(Font::Load(dir / "missing.ttf"), nullptr);
    EXPECT_TRUE(log.HasError("missing.ttf"));
}

}  // namespace
}  // namespace Torvane::Frontend
