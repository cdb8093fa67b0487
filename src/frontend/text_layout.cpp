/*
 * Turns coloured text into positioned glyph quads. Layout decodes the runs into one list of
 * letters, cuts that list into lines by summing glyph advances, then places each line by the
 * alignment and appends its quads. All lengths are in pixels of the baked font that is passed in,
 * with y up.
 */
#include "frontend/text_layout.h"

#include <cmath>

namespace Torvane::Frontend {

using Engine::TextAnchor;

namespace {
struct Letter {
    char32_t cp;
    Engine::Color color;
};

// Column and Row rely on the anchors being numbered in rows of three: 5 gives column 2 and row 1,
// the middle right.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower
}  // namespace

float TextLayout::MeasureLine(std::string_view text, const BakedFont& font) {
    float width = 0;
    // The loop has no step of its own; DecodeUtf8 moves `at` forward.
    for (std::size_t at = 0; at < text.size();) width += font.Glyph(Font::DecodeUtf8(text, at)).advance;
    return width;
}

void TextLayout::Layout(const std::vector<Engine::TextRun>& runs, const BakedFont& font, Engine::Rect rect,
                        TextAnchor alignment, std::vector<PlacedGlyph>& out) {
    // Joining the runs lets a word span a colour change without becoming a place to break.
    std::vector<Letter> letters;
    for (const Engine::TextRun& run : runs)
        for (std::size_t at = 0; at < run.text.size();) letters.push_back({Font::DecodeUtf8(run.text, at), run.color});

    // Lines as [begin, end) ranges of letters, with their widths.
    struct Line {
        std::size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    std::size_t begin = 0;
    // `<=` gives empty text one empty line, and text ending in '\n' an empty last line.
    while (begin <= letters.size()) {
        float width = 0;
        std::size_t end = begin;
        std::size_t lastSpace = static_cast<std::size_t>(-1);
        float widthAtSpace = 0;
        bool broke = false;
        for (; end < letters.size(); ++end) {
            const char32_t cp = letters[end].cp;
            if (cp == U'\n') break;
            const float advance = font.Glyph(cp).advance;
            if (cp == U' ') {
                lastSpace = end;
                widthAtSpace = width;
            } else if (width + advance > rect.width && lastSpace != static_cast<std::size_t>(-1) && rect.width > 0) {
                lines.push_back({begin, lastSpace, widthAtSpace});
                // The space belongs to neither line; letters after it are measured again.
                begin = lastSpace + 1;
                broke = true;
                break;
            }
            width += advance;
        }
        if (broke) continue;
        lines.push_back({begin, end, width});
        if (end >= letters.size()) break;
        begin = end + 1;  // past the '\n'
    }

    const float lineHeight = font.lineHeight();
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float top = rect.yMax();
    // For a height of 100 and a block of 40, top is 70, leaving 30 above and below.
    if (Row(alignment) == 1) top = rect.y + (rect.height + blockHeight) * 0.5f;
    if (Row(alignment) == 2) top = rect.y + blockHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        float x = rect.x;
        if (Column(alignment) == 1) x = rect.x + (rect.width - line.width) * 0.5f;
        if (Column(alignment) == 2) x = rect.xMax() - line.width;
        // Whole-pixel positions keep glyphs on the baked pixel grid.
        x = std::round(x);
        const float baseline = std::round(top - static_cast<float>(i) * lineHeight - font.ascent);
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const GlyphQuad& g = font.Glyph(letters[k].cp);
            if (letters[k].cp != U' ' && g.x1 > g.x0)
                out.push_back({x + g.x0, baseline + g.y0, x + g.x1, baseline + g.y1, g.u0, g.v0, g.u1, g.v1,
                               letters[k].color});
            // Also runs for letters that give no quad, so spaces still move the pen.
            x += g.advance;
        }
    }
}

}  // namespace Torvane::Frontend
