/*
 * Supplies the non-template groundwork for reading and writing records as XML: strict
 * text-to-value parsing, number formatting, document parsing and loading through Resources. The
 * value parsers trim, convert, insist that the whole text was used and then check the range. Bad
 * values and malformed documents end in an XmlError whose message says where the trouble is, so a
 * caller that gets a result back can use it as it stands. A missing resource is not an exception
 * here but an empty optional.
 */
#include "engine/storage/xml_serializer.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/storage/resources.h"

namespace Torvane::Engine::XmlDetail {

namespace {

std::string Shown(std::string_view text) {
    constexpr std::size_t kShown = 60;
    if (text.size() <= kShown) return std::string(text);
    return std::string(text.substr(0, kShown)) + "...";
}

// "+5" becomes "5", while "+-5", "++5" and a lone "+" are left whole so that from_chars rejects
// them.
std::string_view SkipPlus(std::string_view text) {
    // from_chars takes no leading '+', XML numbers may carry one.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

}  // namespace

// Always throws; the parsers rely on this and go on without a return after calling it. The
// document name is left out when empty.
void Fail(const Context& at, std::string_view problem) {
    std::string where = at.document.empty() ? at.path : std::string(at.document) + ": " + at.path;
    throw XmlError(where + ": " + std::string(problem));
}

void FailText(const Context& at, std::string_view text, std::string_view problem) {
    std::string message = "\"";
    message += Shown(text);
    message += "\" ";
    message += problem;
    Fail(at, message);
}

// Strips only the four XML white-space characters; text made of nothing else gives an empty view.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

// Parses at 64 bits and then applies the caller's limits, so one function serves the narrower
// types: "300" with a `max` of 255 is out of range, not wrapped.
std::int64_t ParseInteger(const Context& at, std::string_view text, std::int64_t min, std::int64_t max) {
    std::string_view t = SkipPlus(Trim(text));
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // On overflow from_chars still moves `end` past all the digits. Too many digits therefore
    // reach the range message below, while "12abc" stops at "a" and is reported as not an integer.
    if (t.empty() || (ec != std::errc() && ec != std::errc::result_out_of_range) || end != t.data() + t.size())
        FailText(at, text, "is not an integer");
    if (ec == std::errc::result_out_of_range || value < min || value > max) FailText(at, text, "is out of range");
    return value;
}

std::uint64_t ParseUnsigned(const Context& at, std::string_view text, std::uint64_t max) {
    std::string_view t = SkipPlus(Trim(text));
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Tested first, because from_chars takes no minus for unsigned types and "-5" would otherwise
    // be called not an integer.
    if (!t.empty() && t[0] == '-') FailText(at, text, "is out of range");
    if (t.empty() || (ec != std::errc() && ec != std::errc::result_out_of_range) || end != t.data() + t.size())
        FailText(at, text, "is not an integer");
    if (ec == std::errc::result_out_of_range || value > max) FailText(at, text, "is out of range");
    return value;
}

double ParseFloat(const Context& at, std::string_view text, double max) {
    std::string_view t = SkipPlus(Trim(text));
    double value = 0;
    // Takes "1.5" and "1e3" whatever the locale. It also accepts "inf" and "nan", which is why
    // finiteness is checked below.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    if (t.empty() || (ec != std::errc() && ec != std::errc::result_out_of_range) || end != t.data() + t.size())
        FailText(at, text, "is not a number");
    // A balance number that is infinite or NaN only ever breaks the game later.
    if (ec == std::errc::result_out_of_range || !std::isfinite(value) || std::fabs(value) > max)
        FailText(at, text, "is not a finite number in range");
    return value;
}

// Case matters: "True" is refused. The final FailText throws, so no path falls off the end.
bool ParseBool(const Context& at, std::string_view text) {
    std::string_view t = Trim(text);
    if (t == "true" || t == "1") return true;
    if (t == "false" || t == "0") return false;
    FailText(at, text, "is not true or false");
}

std::string FormatFloat(double value, bool single) {
    char buffer[64];
    auto result = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                         : std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the length comes from `result.ptr`.
    return std::string(buffer, result.ptr);
}

std::string JoinNames(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i) out += ", ";
        out += names[i];
    }
    return out;
}

// The returned node is a handle into `doc`, which must outlive it. The text itself is copied by
// load_buffer and may go away.
pugi::xml_node ParseDocument(pugi::xml_document& doc, std::string_view text, std::string_view document) {
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        std::size_t offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, result.offset));
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        // The clamp keeps substr from throwing if the offset lies past the end.
        std::string_view near = text.substr(std::min(offset, text.size()), 30);
        near = near.substr(0, near.find('\n'));
        throw XmlError(std::string(document) + ": malformed XML at line " + std::to_string(line) + ", column " +
                       std::to_string(column) + ": " + result.description() + " (near \"" + Shown(near) + "\")");
    }
    pugi::xml_node root;
    for (pugi::xml_node child : doc.children()) {
        // Declarations and comments may stand beside the root, so only elements count towards the
        // single-root rule.
        if (child.type() != pugi::node_element) continue;
        if (root)
            throw XmlError(std::string(document) + ": malformed XML: a second root element <" + child.name() +
                           "> after <" + root.name() + ">");
        root = child;
    }
    if (!root) throw XmlError(std::string(document) + ": malformed XML: no root element");
    return root;
}

std::string SaveDocument(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

// Also empty when the path was refused or the file couldn't be read, not just when it is absent.
std::optional<std::string> LoadText(std::string_view resourcePath) {
    std::optional<TextAsset> asset = Resources::Load(resourcePath);
    if (!asset) return std::nullopt;
    return std::move(asset->text);
}

// Pairs each file's resource path with its text, in LoadAll order: folder "Levels" and file
// "Level2.xml" give "Levels/Level2". Files that differ only in extension yield the same path
// twice, and unreadable ones are left out.
std::vector<std::pair<std::string, std::string>> LoadFolder(std::string_view folder) {
    std::vector<std::pair<std::string, std::string>> out;
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (TextAsset& asset : Resources::LoadAll(folder)) out.emplace_back(prefix + asset.name, std::move(asset.text));
    return out;
}

}  // namespace Torvane::Engine::XmlDetail
