#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "frontend/font.h"

namespace Torvane::Frontend {

/// A glyph placed on the canvas: corners in canvas pixels (y up) and atlas coordinates.
struct PlacedGlyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    Engine::Color color;
};

/// Lays coloured runs into a rect: lines break at '\n' and, where a word would cross the
/// right edge, at the space before it (a word longer than the rect stays whole); each line
/// is aligned inside the rect, the block of lines too. Text may overflow the rect.
class TextLayout {
public:
    /// Appends the glyphs of `runs` to `out`; spaces give no glyph.
    static void Layout(const std::vector<Engine::TextRun>& runs, const BakedFont& font, Engine::Rect rect,
                       Engine::TextAnchor alignment, std::vector<PlacedGlyph>& out);
    /// Width of one line of text in pixels (no breaking).
    static float MeasureLine(std::string_view text, const BakedFont& font);
};

}  // namespace Torvane::Frontend
