/*
 * Holds the parts of the JSON conversion that do not depend on the record type: parsing, dumping,
 * checked number reads and error messages. Parse measures the nesting first and turns library
 * exceptions into JsonError, so callers have one exception type to catch. The templates in the
 * header then walk the parsed value, extend the path with Child and Index as they descend, and
 * call the Read functions here for numbers. Problems end in Fail, which puts that path into the
 * message.
 */
#include "engine/storage/json_utility.h"

#include <charconv>
#include <cstdlib>

namespace Torvane::Engine::JsonDetail {

namespace {

// Deeper nesting than any record of ours means damage or malice; the parser recurses, so refuse
// it before it runs out of stack.
constexpr int kMaxDepth = 256;

// Supplies the "got" half of WrongType's message. Strings are cut after 40 bytes, so one huge
// value cannot swamp the log.
std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: {
            const std::string& s = value.get_ref<const std::string&>();
            constexpr std::size_t kShown = 40;
            std::string shown = s.size() > kShown ? s.substr(0, kShown) + "..." : s;
            return "string \"" + shown + "\"";
        }
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "number " + value.dump();
        default: return "a value of another kind";
    }
}

// Counts open brackets in one pass without building anything: 256 levels pass, the 257th throws.
// Brackets inside strings do not count, and a backslash shields the next character, so an escaped
// quote does not end the string. Mismatched brackets are left for the parser to report.
void CheckDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth)
                throw JsonError("malformed JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels at byte " +
                                std::to_string(i));
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

}  // namespace

void Fail(const std::string& path, std::string_view problem) {
    if (path.empty()) throw JsonError("JSON root: " + std::string(problem));
    throw JsonError("JSON field \"" + path + "\": " + std::string(problem));
}

void WrongType(const std::string& path, std::string_view expected, const Json& got) {
    Fail(path, "expected " + std::string(expected) + ", got " + Describe(got));
}

// Joins names with dots, and Index adds positions, so a nested fault reads like
// "player.items[2].name". The root's empty path adds no leading dot.
std::string Child(const std::string& path, std::string_view name) {
    if (path.empty()) return std::string(name);
    return path + "." + std::string(name);
}

std::string Index(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }

double FloatForJson(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    double out = static_cast<double>(value);
    std::from_chars(buffer, result.ptr, out);
    return out;
}

// Accepts a number in whichever of the library's three forms it arrives. The unsigned test must
// come first, because is_number_integer is also true for unsigned values. For a range of -128 to
// 127, 200 fails in the first branch, -200 in the second and 200.0 in the third.
std::int64_t ReadInteger(const Json& in, const std::string& path, std::int64_t min, std::int64_t max) {
    if (in.is_number_unsigned()) {
        std::uint64_t v = in.get<std::uint64_t>();
        // Compared as unsigned, so a value above the signed 64-bit range is refused instead of
        // wrapping to a negative one.
        if (v > static_cast<std::uint64_t>(max)) Fail(path, "number " + in.dump() + " out of range");
        return static_cast<std::int64_t>(v);
    }
    if (in.is_number_integer()) {
        std::int64_t v = in.get<std::int64_t>();
        if (v < min || v > max) Fail(path, "number " + in.dump() + " out of range");
        return v;
    }
    if (in.is_number_float()) {
        // 3.0 is unambiguous; 3.5 is not an integer.
        double v = in.get<double>();
        if (!std::isfinite(v) || v != std::floor(v)) WrongType(path, "an integer", in);
        if (v < static_cast<double>(min) || v > static_cast<double>(max))
            Fail(path, "number " + in.dump() + " out of range");
        return static_cast<std::int64_t>(v);
    }
    WrongType(path, "an integer", in);
}

std::uint64_t ReadUnsigned(const Json& in, const std::string& path, std::uint64_t max) {
    if (in.is_number_unsigned()) {
        std::uint64_t v = in.get<std::uint64_t>();
        if (v > max) Fail(path, "number " + in.dump() + " out of range");
        return v;
    }
    // Unsigned values have already returned above. From parsed text, what is left here is a
    // negative number.
    if (in.is_number_integer()) Fail(path, "number " + in.dump() + " out of range");
    if (in.is_number_float()) {
        double v = in.get<double>();
        if (!std::isfinite(v) || v != std::floor(v)) WrongType(path, "an integer", in);
        if (v < 0 || v > static_cast<double>(max)) Fail(path, "number " + in.dump() + " out of range");
        return static_cast<std::uint64_t>(v);
    }
    WrongType(path, "an integer", in);
}

// Whole numbers are welcome too, so 3 reads as 3.0; a string such as "3" is refused, not
// converted.
double ReadNumber(const Json& in, const std::string& path) {
    if (!in.is_number()) WrongType(path, "a number", in);
    return in.get<double>();
}

Json Parse(std::string_view text) {
    CheckDepth(text);
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Parse errors and out-of-range numbers ("1E400") alike; drop the library's
        // "[json.exception.parse_error.101] " prefix.
        std::string what = e.what();
        auto close = what.find("] ");
        // The rfind from position 0 is a starts-with test; a message without the prefix stays
        // whole.
        if (what.rfind("[json.exception", 0) == 0 && close != std::string::npos) what = what.substr(close + 2);
        throw JsonError("malformed JSON: " + what);
    }
}

// An indent of -1 puts everything on one line; 4 gives indented lines.
std::string Dump(const Json& value, bool prettyPrint) {
    // Text that is not valid UTF-8 is written with replacement characters rather than thrown on.
    return value.dump(prettyPrint ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Torvane::Engine::JsonDetail
