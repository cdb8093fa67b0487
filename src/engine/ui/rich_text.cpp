/*
 * Turns colour markup into runs of coloured text in three passes: Tokenize cuts the string into
 * text and tags, MatchPairs marks the tags that belong to a pair, and Parse walks the tokens with
 * a stack of colours. Pairing comes before colouring because an opening tag can only be judged
 * once the rest of the string has been seen.
 */
#include "engine/ui/rich_text.h"

#include <cstddef>
#include <optional>

namespace Torvane::Engine {

namespace {

struct Token {
    enum class Kind { Text, Open, Close } kind;
    std::string_view text;  // the source text of the token
    Color color;            // for Open
    bool matched = false;   // for Open and Close: part of a well-formed pair
};

constexpr std::string_view kOpenPrefix = "<color=";
constexpr std::string_view kClose = "</color>";

// The tokens are views into `s` and together cover it without gaps, so an unpaired tag can still
// be shown exactly as written. The string behind `s` must outlive them; Parse copies the text into
// its runs.
std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    std::size_t i = 0;
    auto flushText = [&](std::size_t end) {
        if (end > textStart) tokens.push_back({Token::Kind::Text, s.substr(textStart, end - textStart), {}, false});
    };
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        const std::string_view rest = s.substr(i);
        if (rest.starts_with(kClose)) {
            flushText(i);
            tokens.push_back({Token::Kind::Close, rest.substr(0, kClose.size()), {}, false});
            i += kClose.size();
            textStart = i;
            continue;
        }
        if (rest.starts_with(kOpenPrefix)) {
            const std::size_t end = rest.find('>');
            if (end != std::string_view::npos) {
                const std::string_view value = rest.substr(kOpenPrefix.size(), end - kOpenPrefix.size());
                // When the value is no colour, the scan moves on by one character, not past the
                // '>', so a proper tag inside a broken one is still found. textStart stays put,
                // which keeps the '<' in the pending text.
                if (std::optional<Color> color = Color::FromHex(value)) {
                    flushText(i);
                    tokens.push_back({Token::Kind::Open, rest.substr(0, end + 1), *color, false});
                    i += end + 1;
                    textStart = i;
                    continue;
                }
            }
        }
        ++i;  // a '<' that starts no known tag is text
    }
    flushText(s.size());
    return tokens;
}

// A closing tag pairs with the nearest opening tag still waiting. In
// `<color=#ff0000>a<color=#00ff00>b</color>` the inner tag gets the pair, and the outer one stays
// unmatched and appears as text.
void MatchPairs(std::vector<Token>& tokens) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Kind::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Token::Kind::Close && !open.empty()) {
            tokens[open.back()].matched = true;
            tokens[i].matched = true;
            open.pop_back();
        }
    }
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup, Color baseColor) {
    std::vector<Token> tokens = Tokenize(markup);
    MatchPairs(tokens);
    std::vector<TextRun> runs;
    // The base colour stays at the bottom: a matched close pops only what its own matched open
    // pushed, so back() is valid throughout.
    std::vector<Color> stack{baseColor};
    auto append = [&](std::string_view text) {
        if (text.empty()) return;
        if (!runs.empty() && runs.back().color == stack.back()) {
            runs.back().text.append(text);
        } else {
            runs.push_back({std::string(text), stack.back()});
        }
    };
    for (const Token& token : tokens) {
        if (token.kind == Token::Kind::Text || !token.matched) {
            append(token.text);
        } else if (token.kind == Token::Kind::Open) {
            stack.push_back(token.color);
        } else {
            stack.pop_back();
        }
    }
    return runs;
}

std::string RichText::StripTags(std::string_view markup) {
    std::string out;
    // Only the text of the runs is read, so the base colour passed here has no effect on the
    // result.
    for (const TextRun& run : Parse(markup, Color::white())) out += run.text;
    return out;
}

}  // namespace Torvane::Engine
