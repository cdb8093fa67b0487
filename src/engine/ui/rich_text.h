#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace Torvane::Engine {

/// A stretch of text in one colour.
struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

/// The rich-text markup of labels: `<color=#rrggbb>`…`</color>` (also `#rrggbbaa`),
/// nestable. A tag that is not well formed, an opening tag never closed and a closing tag
/// with nothing open are all shown as the plain text they are.
class RichText {
public:
    /// The runs of `markup`, untagged text in `baseColor`. Neighbouring runs of the same
    /// colour are merged; empty runs are dropped.
    static std::vector<TextRun> Parse(std::string_view markup, Color baseColor);
    /// The text as shown, without the tags that were understood.
    static std::string StripTags(std::string_view markup);
};

}  // namespace Torvane::Engine
