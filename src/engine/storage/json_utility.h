/*
 * Converts plain records to and from JSON, choosing the code for each type at compile time. Write
 * and Read are a mirrored pair of if constexpr chains that call themselves for enums, elements and
 * record fields; the field list comes from the TorvaneJsonFields function that TORVANE_JSON_RECORD
 * declares. JsonUtility wraps them: text passes through Parse or Dump, and values go straight in.
 * Read fills its target field by field and throws at the first misfit, so the wrappers read into a
 * fresh or copied object and hand it over only once it is complete.
 */
#pragma once

#include <array>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/json_record.h"

namespace Torvane::Engine {

/// A JSON text that is malformed or does not fit the record. The message names the field.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace JsonDetail {

using Json = nlohmann::ordered_json;

// Satisfied when TorvaneJsonFields can be called with a pointer to T. The call is found through
// T's own namespace, which is why the macro belongs beside the record. The pointer only selects
// the overload and may be null.
template <class T>
concept Record = requires(const T* p) { TorvaneJsonFields(p); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

// Depends on the template argument, so the static_assert in the last branch fires only for a type
// that reaches it; a plain false could be rejected without any such type.
template <class>
inline constexpr bool kUnsupported = false;

// The noreturn mark matters: ReadInteger and ReadUnsigned end in a call to WrongType with no
// return after it.
[[noreturn]] void Fail(const std::string& path, std::string_view problem);
[[noreturn]] void WrongType(const std::string& path, std::string_view expected, const Json& got);
std::string Child(const std::string& path, std::string_view name);
std::string Index(const std::string& path, std::size_t index);
/// The float written with its shortest decimal form, so 0.1f is stored as 0.1.
double FloatForJson(float value);
std::int64_t ReadInteger(const Json& in, const std::string& path, std::int64_t min, std::int64_t max);
std::uint64_t ReadUnsigned(const Json& in, const std::string& path, std::uint64_t max);
double ReadNumber(const Json& in, const std::string& path);
Json Parse(std::string_view text);
std::string Dump(const Json& value, bool prettyPrint);

template <class T>
void Write(const T& value, Json& out);
template <class T>
void Read(const Json& in, T& value, const std::string& path);

// The order of the branches counts: bool is an integral type too, so it must be caught first or
// true would be stored as 1. A new kind of type needs a branch here and a matching one in Read.
template <class T>
void Write(const T& value, Json& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        Write(static_cast<std::underlying_type_t<T>>(value), out);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        out = static_cast<std::int64_t>(value);
    } else if constexpr (std::is_integral_v<T>) {
        out = static_cast<std::uint64_t>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        out = FloatForJson(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<double>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        // Set before the loop, so an empty vector becomes [] and not null, which Read would
        // refuse.
        out = Json::array();
        for (const auto& item : value) {
            Json element;
            Write(static_cast<const typename T::value_type&>(item), element);
            out.push_back(std::move(element));
        }
    } else if constexpr (Record<T>) {
        out = Json::object();
        // The fold runs left to right and ordered_json keeps insertion order, so the fields appear
        // in the order the macro lists them.
        std::apply([&](const auto&... field) { (Write(value.*(field.member), out[field.name]), ...); },
                   TorvaneJsonFields(static_cast<const T*>(nullptr)));
    } else {
        static_assert(kUnsupported<T>, "type has no JSON form: declare it with TORVANE_JSON_RECORD");
    }
}

// The target may be partly filled when this throws: fields read before the faulty one already hold
// their new values. Callers that promise to leave an object alone must pass a copy.
template <class T>
void Read(const Json& in, T& value, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) WrongType(path, "true or false", in);
        value = in.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        // Goes through the underlying integer, so that type's range applies: 300 is refused for an
        // enum stored in an unsigned byte.
        std::underlying_type_t<T> raw{};
        Read(in, raw, path);
        value = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        // Passing T's limits makes 300 throw for an int8_t; a bare cast would turn it into 44.
        value = static_cast<T>(ReadInteger(in, path, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_integral_v<T>) {
        value = static_cast<T>(ReadUnsigned(in, path, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        double number = ReadNumber(in, path);
        // Checked before narrowing, since a finite double outside float's range has no defined
        // conversion: 1e39 is refused for a float, whose largest value is about 3.4e38.
        if (std::isfinite(number) && std::fabs(number) > static_cast<double>(std::numeric_limits<T>::max()))
            Fail(path, "number out of range");
        value = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) WrongType(path, "a string", in);
        value = in.get_ref<const std::string&>();
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) WrongType(path, "an array", in);
        T items;
        items.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            // Each element starts from its defaults, not from the old element at that index, so a
            // vector in the text replaces the former one whole, even under FromJsonOverwrite.
            typename T::value_type item{};
            Read(in[i], item, Index(path, i));
            items.push_back(std::move(item));
        }
        value = std::move(items);
    } else if constexpr (IsStdArray<T>::value) {
        if (!in.is_array()) WrongType(path, "an array", in);
        // The length must match exactly; neither missing nor surplus elements are tolerated.
        if (in.size() != std::tuple_size_v<T>)
            Fail(path, "expected an array of " + std::to_string(std::tuple_size_v<T>) + " elements, got " +
                           std::to_string(in.size()));
        T items{};
        for (std::size_t i = 0; i < items.size(); ++i) Read(in[i], items[i], Index(path, i));
        value = std::move(items);
    } else if constexpr (Record<T>) {
        if (!in.is_object()) WrongType(path, "an object", in);
        std::apply(
            [&](const auto&... field) {
                auto readField = [&](const auto& f) {
                    auto it = in.find(f.name);
                    // A missing key leaves the member as it was, which is how defaults survive. A
                    // key holding null is present, so it is read and refused as the wrong type.
                    if (it != in.end()) Read(*it, value.*(f.member), Child(path, f.name));
                };
                (readField(field), ...);
            },
            TorvaneJsonFields(static_cast<const T*>(nullptr)));
    } else {
        static_assert(kUnsupported<T>, "type has no JSON form: declare it with TORVANE_JSON_RECORD");
    }
}

}  // namespace JsonDetail

/// JSON text of plain records: public fields by name in declaration order, nested records as
/// objects, vectors and arrays as arrays, enums as their integers. Reading keeps the defaults of
/// fields the text lacks and ignores fields the record lacks; malformed text or a value of the
/// wrong kind throws JsonError naming the field.
class JsonUtility {
public:
    using Json = nlohmann::ordered_json;

    template <class T>
    static std::string ToJson(const T& obj, bool prettyPrint = false) {
        return JsonDetail::Dump(ToJsonValue(obj), prettyPrint);
    }

    template <class T>
    static Json ToJsonValue(const T& obj) {
        Json out;
        JsonDetail::Write(obj, out);
        return out;
    }

    /// Throws JsonError.
    template <class T>
    static T FromJson(std::string_view text) {
        // Value-initialised, so fields absent from the text keep the record's own initialisers, or
        // zero where it has none.
        T obj{};
        JsonDetail::Read(JsonDetail::Parse(text), obj, std::string());
        return obj;
    }

    /// Throws JsonError.
    template <class T>
    static T FromJsonValue(const Json& value) {
        T obj{};
        JsonDetail::Read(value, obj, std::string());
        return obj;
    }

    /// Reads the text over `obj`: fields the text lacks keep their current values. On error
    /// `obj` is left as it was and JsonError is thrown.
    template <class T>
    static void FromJsonOverwrite(std::string_view text, T& obj) {
        // Read may throw halfway, so it works on a copy that replaces the caller's object only
        // after the last field.
        T copy = obj;
        JsonDetail::Read(JsonDetail::Parse(text), copy, std::string());
        obj = std::move(copy);
    }

    /// False (with the reason in `error`) when the text does not parse; `out` is then untouched.
    template <class T>
    static bool TryFromJson(std::string_view text, T& out, std::string* error = nullptr) {
        try {
            // FromJson finishes before the assignment starts, so a fault in the text cannot leave
            // `out` half changed.
            out = FromJson<T>(text);
            return true;
        } catch (const JsonError& e) {
            if (error) *error = e.what();
            return false;
        }
    }
};

}  // namespace Torvane::Engine
