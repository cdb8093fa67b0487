#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

// Only the declarations: the values are read out of line (asset_database.cpp), so the ~300 files
// that see an asset class do not parse the JSON library.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/debug.h"
#include "engine/storage/xml_serializer.h"

namespace Torvane::Engine {

/// One thing wrong with an asset file.
struct AssetFault {
    std::string file;     // relative to the assets folder ("units/Knight1.json")
    std::string field;    // "levelUpgradesTree.Nodes[0].Config.Cost"; empty for the whole file
    std::string message;

    /// "file: field: message" (the field left out when empty).
    std::string ToString() const;
};

class AssetLinker;

/// Base of every configuration asset. The database gives it its name (the file name without
/// extension), its kind (the file's "kind") and its file.
class Asset {
public:
    virtual ~Asset() = default;
    Asset() = default;
    Asset(const Asset&) = default;
    Asset& operator=(const Asset&) = default;

    const std::string& assetName() const { return assetName_; }
    const std::string& assetKind() const { return assetKind_; }
    const std::string& assetFile() const { return assetFile_; }

    /// Resolves the asset's references by name. Runs after every file has been read.
    virtual void Link(AssetLinker& linker) { (void)linker; }

    /// The database sets this for loaded assets; tests set it on hand-made ones.
    void SetAssetIdentity(std::string name, std::string kind, std::string file = {}) {
        assetName_ = std::move(name);
        assetKind_ = std::move(kind);
        assetFile_ = std::move(file);
    }

private:
    std::string assetName_;
    std::string assetKind_;
    std::string assetFile_;
};

/// An asset that is only a plain record (timer, limits, gold settings).
template <class T>
class RecordAsset : public Asset {
public:
    T record{};
};

/// A reference to another asset by name. Empty name: none. `target` is set when the database
/// links, or directly by code that builds assets by hand.
template <class T>
struct AssetRef {
    std::string name;
    T* target = nullptr;

    AssetRef() = default;
    AssetRef(std::nullptr_t) {}
    AssetRef(T* asset) : name(asset ? asset->assetName() : std::string()), target(asset) {}

    T* get() const { return target; }
    T* operator->() const { return target; }
    explicit operator bool() const { return target != nullptr; }
    bool operator==(const AssetRef& other) const { return target == other.target && name == other.name; }
};

namespace AssetDetail {

std::string Demangle(const std::type_info& type);

template <class T>
concept HasTypeName = requires { T::kAssetTypeName; };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {};

}  // namespace AssetDetail

/// The name of an asset class as messages show it.
template <class T>
std::string AssetTypeName() {
    if constexpr (AssetDetail::HasTypeName<T>)
        return std::string(T::kAssetTypeName);
    else
        return AssetDetail::Demangle(typeid(T));
}

/// Reads the fields of one JSON object of an asset file. Every problem becomes a fault naming
/// the file and the field; reading goes on, so one pass reports everything.
class AssetReader {
public:
    using Json = nlohmann::ordered_json;
    // Deeper records than this are refused (a recursive upgrade tree could blow the stack).
    static constexpr int kMaxDepth = 32;

    AssetReader(const Json& object, std::string path, std::string file, std::vector<AssetFault>& faults,
                int depth = 0);

    /// Reads the field into `out`; a missing field is a fault. False on any fault.
    template <class T>
    bool Required(std::string_view field, T& out);
    /// Reads the field into `out` when present; `out` keeps its value otherwise.
    template <class T>
    bool Optional(std::string_view field, T& out);
    /// Marks a field as known without reading it.
    void Ignore(std::string_view field) { Take(field); }
    bool Has(std::string_view field) const;

    /// A fault at a field of this object (empty: the object itself).
    void Fault(std::string_view field, std::string message);
    /// A fault at a full path.
    void FaultAt(std::string path, std::string message);
    /// Faults every field of the object that nothing asked for (they would be typos).
    void ReportUnknownFields();

    std::string PathOf(std::string_view field) const;
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    int depth() const { return depth_; }
    std::vector<AssetFault>& faults() const { return *faults_; }
    std::size_t faultCount() const { return faults_->size(); }
    /// The whole JSON object, for records read by another serializer.
    const Json& object() const { return *object_; }

private:
    const Json* Take(std::string_view field);

    const Json* object_;
    std::string path_;
    std::string file_;
    std::vector<AssetFault>* faults_;
    int depth_;
    std::vector<std::string> taken_;
};

class AssetReader;

template <class T>
concept AssetRecordType = requires(AssetReader& reader, T& value) { ReadAssetRecord(reader, value); };

namespace AssetDetail {

using Json = nlohmann::ordered_json;

std::string KindOf(const Json& value);
std::string Index(const std::string& path, std::size_t i);

// Faults, kept out of the templates so each message is built in one place.
bool WrongType(AssetReader& at, const std::string& path, std::string_view expected, const Json& got);
bool OutOfRange(AssetReader& at, const std::string& path, const Json& got);
bool UnknownName(AssetReader& at, const std::string& path, const std::string& name, const char* typeName,
                 const std::vector<std::string_view>& names);
bool EmptyReference(AssetReader& at, const std::string& path);
bool TooDeep(AssetReader& at, const std::string& path);
bool IntegerFits(const Json& in, std::int64_t min, std::uint64_t max);

// The JSON values themselves, read out of line.
bool IsObject(const Json& in);
/// The text when the value is a string, else null.
const std::string* StringOf(const Json& in);
/// The number of items when the value is an array, else none.
std::optional<std::size_t> ArraySize(const Json& in);
const Json& ItemAt(const Json& in, std::size_t i);
bool ReadBool(const Json& in, bool& out, const std::string& path, AssetReader& at);
struct WholeNumber {
    bool isUnsigned = false;
    std::int64_t asSigned = 0;
    std::uint64_t asUnsigned = 0;
};
/// A whole number within [min, max]; a fault otherwise.
std::optional<WholeNumber> ReadWhole(const Json& in, std::int64_t min, std::uint64_t max, const std::string& path,
                                     AssetReader& at);
/// A number within [-max, max]; a fault otherwise.
bool ReadReal(const Json& in, double max, double& out, const std::string& path, AssetReader& at);
bool ReadString(const Json& in, std::string& out, const std::string& path, AssetReader& at);
/// An asset name, or null for none (`name` then stays as it was).
bool ReadAssetName(const Json& in, std::string& name, const std::string& path, AssetReader& at);

template <class T>
bool ReadValue(const Json& in, T& out, const std::string& path, AssetReader& at) {
    if constexpr (std::is_same_v<T, bool>) {
        return ReadBool(in, out, path, at);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(XmlDetail::NamedEnum<T>, "enum has no names: declare them with TORVANE_XML_ENUM");
        const auto& names = TorvaneXmlEnumNames(T{});
        const std::string* text = StringOf(in);
        if (!text) return WrongType(at, path, names.typeName, in);
        auto found = names.Find(*text);
        if (!found) {
            std::vector<std::string_view> all;
            for (const auto& entry : names.entries) all.push_back(entry.first);
            return UnknownName(at, path, *text, names.typeName, all);
        }
        out = *found;
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        auto whole = ReadWhole(in, static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                               static_cast<std::uint64_t>(std::numeric_limits<T>::max()), path, at);
        if (!whole) return false;
        out = whole->isUnsigned ? static_cast<T>(whole->asUnsigned) : static_cast<T>(whole->asSigned);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        double value = 0;
        if (!ReadReal(in, static_cast<double>(std::numeric_limits<T>::max()), value, path, at)) return false;
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ReadString(in, out, path, at);
    } else if constexpr (IsAssetRef<T>::value) {
        out = T{};
        return ReadAssetName(in, out.name, path, at);
    } else if constexpr (IsVector<T>::value) {
        std::optional<std::size_t> size = ArraySize(in);
        if (!size) return WrongType(at, path, "an array", in);
        T items;
        items.reserve(*size);
        bool ok = true;
        for (std::size_t i = 0; i < *size; ++i) {
            typename T::value_type item{};
            ok = ReadValue(ItemAt(in, i), item, Index(path, i), at) && ok;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return ok;
    } else if constexpr (AssetRecordType<T>) {
        if (!IsObject(in)) return WrongType(at, path, "an object", in);
        if (at.depth() + 1 > AssetReader::kMaxDepth) return TooDeep(at, path);
        AssetReader child(in, path, at.file(), at.faults(), at.depth() + 1);
        std::size_t before = child.faultCount();
        ReadAssetRecord(child, out);
        child.ReportUnknownFields();
        return child.faultCount() == before;
    } else {
        static_assert(sizeof(T) == 0, "type has no asset form: give it a ReadAssetRecord(AssetReader&, T&)");
    }
}

}  // namespace AssetDetail

template <class T>
bool AssetReader::Required(std::string_view field, T& out) {
    const Json* value = Take(field);
    if (!value) {
        Fault(field, "missing field");
        return false;
    }
    return AssetDetail::ReadValue(*value, out, PathOf(field), *this);
}

template <class T>
bool AssetReader::Optional(std::string_view field, T& out) {
    const Json* value = Take(field);
    if (!value) return true;
    return AssetDetail::ReadValue(*value, out, PathOf(field), *this);
}

class AssetDatabase;

/// Resolves references by asset name for one asset during AssetDatabase::Link.
class AssetLinker {
public:
    AssetLinker(const AssetDatabase& database, const Asset& asset, std::vector<AssetFault>& faults)
        : database_(&database), asset_(&asset), faults_(&faults) {}

    /// Points `ref` at the asset it names. A name no asset has, or an asset of another class,
    /// is a fault at `field`; the reference then points at nothing. An empty name is none.
    template <class T>
    bool Resolve(std::string_view field, AssetRef<T>& ref);
    template <class T>
    bool ResolveAll(std::string_view field, std::vector<AssetRef<T>>& refs);

    void Fault(std::string_view field, std::string message);

private:
    void WrongReference(std::string_view field, const std::string& name, const Asset* found,
                        const std::string& expected);
    const Asset* FindAny(std::string_view name) const;

    const AssetDatabase* database_;
    const Asset* asset_;
    std::vector<AssetFault>* faults_;
};

/// Builds an empty asset of one kind and reads its fields.
using AssetLoader = std::function<std::unique_ptr<Asset>(AssetReader& reader)>;

/// A loader that makes a TAsset and reads it as its base TReadAs (with ReadAssetRecord).
template <class TAsset, class TReadAs = TAsset>
AssetLoader MakeAssetLoader() {
    static_assert(std::is_base_of_v<Asset, TAsset>, "MakeAssetLoader: TAsset must derive from Asset");
    static_assert(std::is_base_of_v<TReadAs, TAsset>, "MakeAssetLoader: TAsset must derive from TReadAs");
    return [](AssetReader& reader) -> std::unique_ptr<Asset> {
        auto asset = std::make_unique<TAsset>();
        ReadAssetRecord(reader, static_cast<TReadAs&>(*asset));
        return asset;
    };
}

/// A loader for a plain record kept as RecordAsset<T>.
template <class T>
AssetLoader MakeRecordLoader() {
    return [](AssetReader& reader) -> std::unique_ptr<Asset> {
        auto asset = std::make_unique<RecordAsset<T>>();
        ReadAssetRecord(reader, asset->record);
        return asset;
    };
}

/// The configuration assets: JSON files under one folder, one asset per file, named by the
/// file name without extension; the file's "kind" picks the loader. Loading reads every file,
/// then resolves references by name; every fault is collected (file, field, message) and
/// loading goes on, so one run reports them all.
class AssetDatabase {
public:
    AssetDatabase() = default;
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    /// Throws std::invalid_argument for an empty or taken kind or an empty loader.
    void RegisterKind(std::string kind, AssetLoader loader);
    /// Swaps the loader of a registered kind (a later system binds its own class to a kind
    /// registered earlier). Throws std::invalid_argument when the kind is not registered.
    void ReplaceKind(std::string_view kind, AssetLoader loader);
    bool HasKind(std::string_view kind) const;
    std::vector<std::string> Kinds() const;

    /// Forgets every asset and fault; the kinds stay.
    void Clear();
    /// Clear, then read every *.json under `root` (sub-folders included, in path order) and
    /// link. True when nothing was wrong.
    bool Load(const std::filesystem::path& root);
    /// Reads one file's text. `file` names it in faults; its name without extension is the
    /// asset's name. Call Link when every file has been added.
    void AddText(std::string_view file, std::string_view text);
    /// Resolves every reference by name (again, when called twice).
    void Link();

    /// What reading found, then what linking found.
    std::vector<AssetFault> faults() const;
    bool Ok() const { return faults_.empty() && linkFaults_.empty(); }
    const std::vector<std::unique_ptr<Asset>>& assets() const { return assets_; }

    /// The asset of that name when it is a T; null otherwise (no log).
    template <class T>
    T* Find(std::string_view name) const {
        return dynamic_cast<T*>(FindAny(name));
    }
    /// As Find, logging an error naming the asset when it is missing or of another class.
    template <class T>
    T* Get(std::string_view name) const {
        Asset* asset = FindAny(name);
        T* typed = dynamic_cast<T*>(asset);
        if (!typed) LogMissing(name, asset, AssetTypeName<T>());
        return typed;
    }
    /// The record of a RecordAsset<T> of that name, or null (no log).
    template <class T>
    const T* FindRecord(std::string_view name) const {
        auto* asset = Find<RecordAsset<T>>(name);
        return asset ? &asset->record : nullptr;
    }
    /// Every asset that is a T, in load order.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> found;
        for (const auto& asset : assets_)
            if (auto* typed = dynamic_cast<T*>(asset.get())) found.push_back(typed);
        return found;
    }
    Asset* FindAny(std::string_view name) const;

private:
    void Fault(std::string file, std::string field, std::string message);
    void LogMissing(std::string_view name, const Asset* found, const std::string& expected) const;

    std::vector<std::pair<std::string, AssetLoader>> kinds_;
    std::vector<std::unique_ptr<Asset>> assets_;
    std::map<std::string, std::size_t, std::less<>> byName_;
    std::vector<AssetFault> faults_;
    std::vector<AssetFault> linkFaults_;
};

template <class T>
bool AssetLinker::Resolve(std::string_view field, AssetRef<T>& ref) {
    ref.target = nullptr;
    if (ref.name.empty()) return true;
    const Asset* found = FindAny(ref.name);
    T* typed = dynamic_cast<T*>(const_cast<Asset*>(found));
    if (!typed) {
        WrongReference(field, ref.name, found, AssetTypeName<T>());
        return false;
    }
    ref.target = typed;
    return true;
}

template <class T>
bool AssetLinker::ResolveAll(std::string_view field, std::vector<AssetRef<T>>& refs) {
    bool ok = true;
    for (std::size_t i = 0; i < refs.size(); ++i)
        ok = Resolve(AssetDetail::Index(std::string(field), i), refs[i]) && ok;
    return ok;
}

}  // namespace Torvane::Engine
