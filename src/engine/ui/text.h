#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace Torvane::Engine {

/// A label. With `supportRichText` (the default) its string may carry colour tags; the
/// renderer draws `Runs()`.
class Text : public Graphic {
public:
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);

    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool enabled);

    /// The coloured runs as shown; recomputed when the text, the rich-text flag or the
    /// colour changed since the last call.
    const std::vector<TextRun>& Runs() const;
    /// The text as shown, without understood tags.
    std::string PlainText() const;

private:
    std::string text_;
    bool supportRichText_ = true;
    mutable std::vector<TextRun> runs_;
    mutable Color runsColor_;
    mutable bool runsValid_ = false;
};

}  // namespace Torvane::Engine
