/*
 * Holds a label's string and builds its coloured runs lazily: the setters only mark the cache
 * stale, and the next Runs call rebuilds it.
 */
#include "engine/ui/text.h"

namespace Torvane::Engine {

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    runsValid_ = false;
}

void Text::SetSupportRichText(bool enabled) {
    if (enabled == supportRichText_) return;
    supportRichText_ = enabled;
    runsValid_ = false;
}

const std::vector<TextRun>& Text::Runs() const {
    // `color` can change without passing through a setter here, so the colour used for the cached
    // runs is compared too.
    if (runsValid_ && runsColor_ == color) return runs_;
    runs_.clear();
    if (supportRichText_) {
        runs_ = RichText::Parse(text_, color);
    } else if (!text_.empty()) {
        runs_.push_back({text_, color});
    }
    runsColor_ = color;
    runsValid_ = true;
    return runs_;
}

std::string Text::PlainText() const {
    std::string out;
    for (const TextRun& run : Runs()) out += run.text;
    return out;
}

}  // namespace Torvane::Engine
