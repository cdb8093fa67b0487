/*
 * Maps records to and from XML through a tuple of field descriptors that TorvaneXmlFields returns
 * for the record type. XmlSerializer parses the text into a pugixml tree, ReadRecord runs over the
 * tuple, and the ReadOne overload for a descriptor finds its node and either parses the text or
 * goes down into a nested record. Writing mirrors this through WriteRecord, WriteOne and
 * FormatScalar. A Context travels along to give messages their path. The two registration
 * functions are found by argument-dependent lookup, which is why the macros belong in the
 * namespace of the type they describe.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "engine/storage/record_fields.h"

namespace Torvane::Engine {

/// A document that is malformed or does not fit the record. The message names the document, the
/// element path and the offending text.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The registered names of an enum's members (declared with TORVANE_XML_ENUM).
template <class E>
struct XmlEnumNames {
    const char* typeName;
    // The views do not own their characters. TORVANE_XML_ENUM fills them from string literals,
    // which last as long as the program.
    std::vector<std::pair<std::string_view, E>> entries;

    // Linear search with an exact, case-sensitive match.
    std::optional<E> Find(std::string_view name) const {
        for (const auto& [n, v] : entries)
            if (n == name) return v;
        return std::nullopt;
    }
    // When two members share one value, the name registered first is returned, so the order of
    // registration decides what gets written.
    std::optional<std::string_view> NameOf(E value) const {
        for (const auto& [n, v] : entries)
            if (v == value) return n;
        return std::nullopt;
    }
};

namespace XmlDetail {

// Owner is the class that declares the member, which for an inherited field is a base of the
// record. ReadOne and WriteOne therefore take the record type as a separate parameter.
template <class Owner, class Member>
struct ElementField {
    const char* name;
    Member Owner::*member;
};
// Same layout as ElementField, but a distinct type, so that overload resolution alone picks
// attribute handling.
template <class Owner, class Member>
struct AttributeField {
    const char* name;
    Member Owner::*member;
};
template <class Owner, class Member>
struct ListField {
    const char* wrapper;
    const char* item;
    Member Owner::*member;
};
// Carries a type and no data; the overloads that take it use Base to choose which registration to
// run.
template <class Base>
struct BaseFields {};
struct RootName {
    const char* name;
};

// Deduces both the owner and the field type from the member pointer, so the macros need to pass no
// types.
template <class O, class M>
constexpr ElementField<O, M> MakeElement(const char* name, M O::*member) {
    return {name, member};
}
template <class O, class M>
constexpr AttributeField<O, M> MakeAttribute(const char* name, M O::*member) {
    return {name, member};
}
template <class O, class M>
constexpr ListField<O, M> MakeList(const char* wrapper, const char* item, M O::*member) {
    return {wrapper, item, member};
}

// A class derived from a registered record satisfies this too, because its pointer converts to the
// base pointer. Without a registration of its own it maps just the base's items. The registration
// must be visible before the concept is first evaluated for T.
template <class T>
concept Record = requires(const T* p) { TorvaneXmlFields(p); };
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { TorvaneXmlEnumNames(e); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// A list shared between records by reference (std::shared_ptr<std::vector<T>>).
template <class T>
struct IsSharedVector : std::false_type {};
template <class T, class A>
struct IsSharedVector<std::shared_ptr<std::vector<T, A>>> : std::true_type {};

// The primary template yields T itself, because std::conditional_t needs both of its type
// arguments to be well formed, even when the field is a plain vector.
template <class T>
struct PointeeOf {
    using type = T;
};
template <class T>
struct PointeeOf<std::shared_ptr<T>> {
    using type = T;
};

// Depends on a template parameter, so a static_assert on it fires when its branch is instantiated
// and not when the template is merely parsed.
template <class>
inline constexpr bool kUnsupported = false;

/// Where reading is: the document's name and the element path, for messages.
struct Context {
    // Borrowed, so the caller's name string has to outlive the read.
    std::string_view document;
    // Grows by one step per level, with list entries counted from 1: the second entry of a list
    // has a path such as /Root/Wrapper/Item[2], and an attribute ends in /@name.
    std::string path;
};

[[noreturn]] void Fail(const Context& at, std::string_view problem);
// Does not return, which lets ParseScalar dereference its lookup result straight after the failure
// branch.
[[noreturn]] void FailText(const Context& at, std::string_view text, std::string_view problem);
std::string_view Trim(std::string_view text);
// The limits come from the field's type: a std::int8_t field passes -128 and 127, so a result
// within them survives the narrowing cast in ParseScalar.
std::int64_t ParseInteger(const Context& at, std::string_view text, std::int64_t min, std::int64_t max);
std::uint64_t ParseUnsigned(const Context& at, std::string_view text, std::uint64_t max);
double ParseFloat(const Context& at, std::string_view text, double max);
bool ParseBool(const Context& at, std::string_view text);
std::string FormatFloat(double value, bool single);
std::string JoinNames(const std::vector<std::string_view>& names);
pugi::xml_node ParseDocument(pugi::xml_document& doc, std::string_view text, std::string_view document);
std::string SaveDocument(const pugi::xml_document& doc);

// Finds the Root() name at compile time, or nullptr without one. If several are listed the last
// wins. A Root() registered on a base class is not seen, because the Base() item is not expanded
// here.
template <class T>
constexpr const char* RootOf() {
    const char* root = nullptr;
    std::apply(
        [&](const auto&... item) {
            auto one = [&](const auto& i) {
                // The test has to be `if constexpr`: the other descriptors either have no `name`
                // or use it for a field, and ListField would not compile here.
                if constexpr (std::is_same_v<std::decay_t<decltype(i)>, RootName>) root = i.name;
            };
            (one(item), ...);
        },
        TorvaneXmlFields(static_cast<const T*>(nullptr)));
    return root;
}

// The branch is chosen at compile time from the field's type. bool is tested before the integer
// branches because it is an integral type itself.
template <class T>
void ParseScalar(const Context& at, std::string_view text, T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        // Strings keep their surrounding white space, unlike enum names, which are trimmed before
        // the lookup.
        value = std::string(text);
    } else if constexpr (std::is_same_v<T, bool>) {
        value = ParseBool(at, text);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            // T{} only selects the overload; its value plays no part.
            const auto& names = TorvaneXmlEnumNames(T{});
            std::string_view trimmed = Trim(text);
            auto found = names.Find(trimmed);
            if (!found) {
                std::vector<std::string_view> all;
                for (const auto& entry : names.entries) all.push_back(entry.first);
                // Passes the untrimmed text, so the message can show what the document really
                // held.
                FailText(at, text,
                         std::string("is not a ") + names.typeName + " name (expected one of: " + JoinNames(all) + ")");
            }
            value = *found;
        } else {
            static_assert(kUnsupported<T>, "enum has no XML names: declare them with TORVANE_XML_ENUM");
        }
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        // A char field lands here or in the unsigned branch, so it is read as a number: 65, not A.
        value = static_cast<T>(ParseInteger(at, text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_integral_v<T>) {
        value = static_cast<T>(ParseUnsigned(at, text, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        // For a float field the limit is about 3.4e38, the largest finite float. Converting a
        // finite double beyond the target's range is undefined, so the limit has to be applied
        // before the cast.
        value = static_cast<T>(ParseFloat(at, text, static_cast<double>(std::numeric_limits<T>::max())));
    } else {
        static_assert(kUnsupported<T>, "type has no XML text form");
    }
}

// The inverse of ParseScalar; a type added to one needs a matching branch in the other. `at` is
// used just for the enum failure.
template <class T>
std::string FormatScalar(const Context& at, const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "enum has no XML names: declare them with TORVANE_XML_ENUM");
        const auto& names = TorvaneXmlEnumNames(T{});
        auto name = names.NameOf(value);
        // An unregistered value fails instead of being written as a number, since ParseScalar
        // accepts names alone and could not read it back.
        if (!name)
            Fail(at, "value " + std::to_string(static_cast<long long>(value)) + " has no " + names.typeName + " name");
        return std::string(*name);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        // The flag keeps the fact that the value was a float, which is lost once it is widened to
        // double.
        return FormatFloat(static_cast<double>(value), std::is_same_v<T, float>);
    } else {
        static_assert(kUnsupported<T>, "type has no XML text form");
    }
}

// Declared ahead because records nest: ReadRecord calls ReadOne, which calls ReadElement, which
// comes back here for a field that is itself a record.
template <class T>
void ReadRecord(pugi::xml_node node, T& value, const Context& at);
template <class T>
void WriteRecord(pugi::xml_node node, const T& value, const Context& at);

template <class T>
void ReadElement(pugi::xml_node node, T& value, const Context& at) {
    if constexpr (Record<T>) {
        ReadRecord(node, value, at);
    } else {
        // Stops a vector here with a message that names the remedy, before it reaches the general
        // one in ParseScalar.
        static_assert(!IsVector<T>::value, "a vector field needs List(field, \"Wrapper\", \"Item\")");
        // child_value() gives the first text child, or an empty string for an empty element. An
        // empty element therefore sets a string field to "", whereas a missing one keeps its
        // default.
        ParseScalar(at, node.child_value(), value);
    }
}

template <class T>
void WriteElement(pugi::xml_node node, const T& value, const Context& at) {
    if constexpr (Record<T>) {
        WriteRecord(node, value, at);
    } else {
        static_assert(!IsVector<T>::value, "a vector field needs List(field, \"Wrapper\", \"Item\")");
        node.text().set(FormatScalar(at, value).c_str());
    }
}

template <class T, class O, class M>
void ReadOne(pugi::xml_node node, T& value, const ElementField<O, M>& f, const Context& at) {
    // child() returns the first match, so repeated elements of the same name are ignored.
    pugi::xml_node child = node.child(f.name);
    if (!child) return;
    // A nested record is filled in place, so parts missing from its element keep the values the
    // outer record gave them.
    ReadElement(child, value.*(f.member), Context{at.document, at.path + "/" + f.name});
}

template <class T, class O, class M>
void ReadOne(pugi::xml_node node, T& value, const AttributeField<O, M>& f, const Context& at) {
    static_assert(!Record<M> && !IsVector<M>::value, "an attribute holds one value");
    pugi::xml_attribute attribute = node.attribute(f.name);
    if (!attribute) return;
    ParseScalar(Context{at.document, at.path + "/@" + f.name}, attribute.value(), value.*(f.member));
}

// A missing wrapper keeps the default list, while a present one replaces it whole. With a default
// of {1, 2}, a wrapper holding the single item 5 gives {5}, and an empty wrapper gives an empty
// list.
template <class T, class O, class M>
void ReadOne(pugi::xml_node node, T& value, const ListField<O, M>& f, const Context& at) {
    static_assert(IsVector<M>::value || IsSharedVector<M>::value,
                  "List() needs a std::vector or std::shared_ptr<std::vector> field");
    pugi::xml_node wrapper = node.child(f.wrapper);
    if (!wrapper) return;
    using Items = std::conditional_t<IsSharedVector<M>::value, typename PointeeOf<M>::type, M>;
    // Collected locally and moved into the field at the end, so an entry that throws leaves the
    // field as it was.
    Items items;
    std::string wrapperPath = at.path + "/" + f.wrapper;
    std::size_t index = 0;
    for (pugi::xml_node child : wrapper.children(f.item)) {
        ++index;
        typename Items::value_type entry{};
        ReadElement(child, entry, Context{at.document, wrapperPath + "/" + f.item + "[" + std::to_string(index) + "]"});
        items.push_back(std::move(entry));
    }
    // A shared field gets a new vector; other holders of the previous one keep it unchanged.
    if constexpr (IsSharedVector<M>::value)
        value.*(f.member) = std::make_shared<Items>(std::move(items));
    else
        value.*(f.member) = std::move(items);
}

template <class T, class B>
void ReadOne(pugi::xml_node node, T& value, const BaseFields<B>&, const Context& at) {
    static_assert(std::is_base_of_v<B, T>, "Base() names a class the record does not derive from");
    // The base's fields come from the same element, so neither the node nor the path changes. The
    // cast makes ReadRecord use the registration of B.
    ReadRecord(node, static_cast<B&>(value), at);
}

// Lets the fold in ReadRecord accept a Root() item. The name itself is checked in FromXml, before
// any field is read.
template <class T>
void ReadOne(pugi::xml_node, T&, const RootName&, const Context&) {}

// Writes the element even when the field equals its default, so output does not depend on what the
// defaults are.
template <class T, class O, class M>
void WriteOne(pugi::xml_node node, const T& value, const ElementField<O, M>& f, const Context& at) {
    pugi::xml_node child = node.append_child(f.name);
    WriteElement(child, value.*(f.member), Context{at.document, at.path + "/" + f.name});
}

template <class T, class O, class M>
void WriteOne(pugi::xml_node node, const T& value, const AttributeField<O, M>& f, const Context& at) {
    node.append_attribute(f.name).set_value(
        FormatScalar(Context{at.document, at.path + "/@" + f.name}, value.*(f.member)).c_str());
}

template <class T, class O, class M>
void WriteOne(pugi::xml_node node, const T& value, const ListField<O, M>& f, const Context& at) {
    pugi::xml_node wrapper = node.append_child(f.wrapper);
    std::string wrapperPath = at.path + "/" + f.wrapper;
    using Items = std::conditional_t<IsSharedVector<M>::value, typename PointeeOf<M>::type, M>;
    const Items* items = nullptr;
    if constexpr (IsSharedVector<M>::value)
        items = (value.*(f.member)).get();  // a null shared list writes as an empty one
    else
        items = &(value.*(f.member));
    // The wrapper is already appended at this point, so a null list reads back as a non-null empty
    // one.
    if (!items) return;
    std::size_t index = 0;
    for (const auto& entry : *items) {
        ++index;
        // Iterating a std::vector<bool> may yield a proxy object; the cast makes WriteElement
        // deduce the real element type.
        WriteElement(wrapper.append_child(f.item), static_cast<const typename Items::value_type&>(entry),
                     Context{at.document, wrapperPath + "/" + f.item + "[" + std::to_string(index) + "]"});
    }
}

template <class T, class B>
void WriteOne(pugi::xml_node node, const T& value, const BaseFields<B>&, const Context& at) {
    // Without the cast, WriteRecord would deduce T again, run the same tuple and recurse without
    // end.
    WriteRecord(node, static_cast<const B&>(value), at);
}

template <class T>
void WriteOne(pugi::xml_node, const T&, const RootName&, const Context&) {}

template <class T>
void ReadRecord(pugi::xml_node node, T& value, const Context& at) {
    // The comma fold runs in registration order, whatever the order of the XML children. If two
    // items name the same field, the later one found in the document wins. The null pointer just
    // selects the overload and is never dereferenced.
    std::apply([&](const auto&... item) { (ReadOne(node, value, item, at), ...); },
               TorvaneXmlFields(static_cast<const T*>(nullptr)));
}

template <class T>
void WriteRecord(pugi::xml_node node, const T& value, const Context& at) {
    // Registration order is also the order of the written nodes, with a base's items placed where
    // Base() stands in the list.
    std::apply([&](const auto&... item) { (WriteOne(node, value, item, at), ...); },
               TorvaneXmlFields(static_cast<const T*>(nullptr)));
}

std::optional<std::string> LoadText(std::string_view resourcePath);
std::vector<std::pair<std::string, std::string>> LoadFolder(std::string_view folder);

}  // namespace XmlDetail

/// Records read from (and written to) XML element trees. Fields map to child elements or
/// attributes by name; a missing element or attribute keeps the field's default, unknown ones
/// are ignored. Enum texts must be registered member names and numbers must parse whole
/// (surrounding white space allowed); anything else throws XmlError.
class XmlSerializer {
public:
    /// Throws XmlError. `document` names the text in messages (a resource path or file name).
    template <class T>
    static T FromXml(std::string_view text, std::string_view document) {
        // Owns the tree. `root` and the nodes reached from it are handles into it, so it must live
        // until ReadRecord has finished.
        pugi::xml_document doc;
        pugi::xml_node root = XmlDetail::ParseDocument(doc, text, document);
        XmlDetail::Context at{document, std::string("/") + root.name()};
        constexpr const char* expected = XmlDetail::RootOf<T>();
        // A record without Root() accepts any root element.
        if constexpr (expected != nullptr) {
            if (std::string_view(root.name()) != expected)
                XmlDetail::Fail(at, std::string("root element is <") + root.name() + ">, expected <" + expected + ">");
        }
        // T must be default constructible; its initialisers supply whatever the document leaves
        // out.
        T value{};
        XmlDetail::ReadRecord(root, value, at);
        return value;
    }

    /// The record as an XML document. `rootName` defaults to the record's Root() name.
    template <class T>
    static std::string ToXml(const T& value, std::string_view rootName = {}) {
        // A name given by the caller takes precedence over the declared one.
        std::string root(rootName);
        if (root.empty()) {
            constexpr const char* declared = XmlDetail::RootOf<T>();
            if constexpr (declared != nullptr) root = declared;
        }
        if (root.empty()) throw std::invalid_argument("ToXml: rootName is required for a record without Root()");
        pugi::xml_document doc;
        // The document name is empty because there is no source text; a failure is located by its
        // path alone.
        XmlDetail::WriteRecord(doc.append_child(root.c_str()), value, XmlDetail::Context{"", "/" + root});
        return XmlDetail::SaveDocument(doc);
    }

    /// Reads the text asset at `resourcePath` (see Resources::Load). A missing asset throws
    /// XmlError too.
    template <class T>
    static T Load(std::string_view resourcePath) {
        std::optional<std::string> text = XmlDetail::LoadText(resourcePath);
        if (!text) throw XmlError(std::string(resourcePath) + ": no such text asset");
        return FromXml<T>(*text, resourcePath);
    }

    /// Every text asset of a resource folder, in Resources::LoadAll order; an empty or missing
    /// folder gives an empty list. The first bad document throws XmlError.
    template <class T>
    static std::vector<T> LoadAll(std::string_view folder) {
        std::vector<T> out;
        // If a document throws, the records read before it are discarded with `out`.
        for (const auto& [name, text] : XmlDetail::LoadFolder(folder)) out.push_back(FromXml<T>(text, name));
        return out;
    }

    // The view points into the enum's static name table, so it stays valid after the call. An
    // unregistered value gives no result instead of throwing.
    template <class E>
    static std::optional<std::string_view> EnumName(E value) {
        return TorvaneXmlEnumNames(value).NameOf(value);
    }
    // Does not trim, unlike reading from XML: " Ice" finds nothing even when Ice is registered.
    template <class E>
    static std::optional<E> EnumFromName(std::string_view name) {
        return TorvaneXmlEnumNames(E{}).Find(name);
    }
};

}  // namespace Torvane::Engine

/// Declares how a record maps to XML, at namespace scope in the record's namespace. Items:
///   Element(field)            child element named after the field
///   ElementAs(field, "Name")  child element with another name
///   Attribute(field)          attribute named after the field
///   AttributeAs(field, "n")   attribute with another name
///   List(field, "Wrapper", "Item")  a std::vector (or a shared one, std::shared_ptr<std::vector>):
///                             wrapper element, one item element per entry
///   Base(BaseClass)           the base class's items, in place
///   Root("Name")              the root element name when the record is a whole document
#define TORVANE_XML_RECORD(Type, ...)                                                             \
    [[maybe_unused]] inline constexpr auto TorvaneXmlFields(const Type*) {                        \
        using Self = Type;                                                                        \
        return std::make_tuple(TORVANE_PP_FOR_EACH(TORVANE_XML_ITEM_, Self, __VA_ARGS__));        \
    }

/// Registers the XML names of an enum's members, at namespace scope in the enum's namespace:
/// TORVANE_XML_ENUM(SpellType, Arrows, Meteor, Ice).
#define TORVANE_XML_ENUM(Type, ...)                                                               \
    [[maybe_unused]] inline const ::Torvane::Engine::XmlEnumNames<Type>& TorvaneXmlEnumNames(Type) { \
        using Self = Type;                                                                        \
        static const ::Torvane::Engine::XmlEnumNames<Type> names{                                 \
            #Type, {TORVANE_PP_FOR_EACH(TORVANE_XML_ENUM_ITEM_, Self, __VA_ARGS__)}};             \
        return names;                                                                             \
    }

// Pastes the prefix onto the item, so Element(hp) becomes TORVANE_XML_ITEM_Element(hp) and expands
// further. Self is the alias declared inside the generated function.
#define TORVANE_XML_ITEM_(Self, item) TORVANE_XML_ITEM_##item
// The field's identifier is the XML name, so renaming the field changes the format; ElementAs can
// keep the old name. The field must be accessible from a namespace-scope function.
#define TORVANE_XML_ITEM_Element(f) ::Torvane::Engine::XmlDetail::MakeElement(#f, &Self::f)
#define TORVANE_XML_ITEM_ElementAs(f, name) ::Torvane::Engine::XmlDetail::MakeElement(name, &Self::f)
#define TORVANE_XML_ITEM_Attribute(f) ::Torvane::Engine::XmlDetail::MakeAttribute(#f, &Self::f)
#define TORVANE_XML_ITEM_AttributeAs(f, name) ::Torvane::Engine::XmlDetail::MakeAttribute(name, &Self::f)
#define TORVANE_XML_ITEM_List(f, wrapper, item) ::Torvane::Engine::XmlDetail::MakeList(wrapper, item, &Self::f)
// B must contain no bare comma, or the preprocessor splits it into two arguments.
#define TORVANE_XML_ITEM_Base(B) ::Torvane::Engine::XmlDetail::BaseFields<B>{}
#define TORVANE_XML_ITEM_Root(name) ::Torvane::Engine::XmlDetail::RootName{name}
// #m makes a string literal, which gives the table's view its lasting storage.
#define TORVANE_XML_ENUM_ITEM_(Self, m) std::pair<std::string_view, Self>{#m, Self::m}
