/*
 * Turns a folder of JSON files into named assets and collects problems as faults instead of
 * stopping at the first. Load clears the old content, sorts the files, passes each readable text
 * to AddText and finally calls Link. AddText picks a loader from kinds_ and hands it an
 * AssetReader, whose typed reads go through the AssetDetail helpers, so kinds must be registered
 * before files are read. byName_ holds indexes into assets_, so the two must change together.
 * Reading and linking keep separate fault lists, which lets Link run again by itself.
 */
#include "engine/storage/asset_database.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <system_error>

#include <cxxabi.h>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "engine/storage/files.h"

namespace Torvane::Engine {

std::string AssetFault::ToString() const {
    if (field.empty()) return fmt::format("{}: {}", file, message);
    return fmt::format("{}: {}: {}", file, field, message);
}

namespace AssetDetail {

std::string Demangle(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the deleter has to be std::free. If it
    // fails, the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// Worded to follow "got" in a fault message: true where an array belongs gives "expected an array,
// got true".
std::string KindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return fmt::format("the whole number {}", value.dump());
        case Json::value_t::number_float: return fmt::format("the number {}", value.dump());
        default: return "something else";
    }
}

std::string Index(const std::string& path, std::size_t i) { return fmt::format("{}[{}]", path, i); }

// Returns false, as the fault helpers below do, so a reader can report and fail in one return
// statement.
bool WrongType(AssetReader& at, const std::string& path, std::string_view expected, const Json& got) {
    at.FaultAt(path, fmt::format("expected {}, got {}", expected, KindOf(got)));
    return false;
}

bool OutOfRange(AssetReader& at, const std::string& path, const Json& got) {
    at.FaultAt(path, fmt::format("number out of range: {}", got.dump()));
    return false;
}

bool UnknownName(AssetReader& at, const std::string& path, const std::string& name, const char* typeName,
                 const std::vector<std::string_view>& names) {
    at.FaultAt(path, fmt::format("\"{}\" is not a {} (expected one of: {})", name, typeName, fmt::join(names, ", ")));
    return false;
}

bool EmptyReference(AssetReader& at, const std::string& path) {
    at.FaultAt(path, "empty asset name (write null for none)");
    return false;
}

bool TooDeep(AssetReader& at, const std::string& path) {
    at.FaultAt(path, fmt::format("nested too deeply (more than {} levels)", AssetReader::kMaxDepth));
    return false;
}

bool IntegerFits(const Json& in, std::int64_t min, std::uint64_t max) {
    // Compared as unsigned because a value above the int64_t maximum would turn negative in the
    // signed branch. min needs no check here, since ReadValue passes a type's own minimum, which
    // is zero or less.
    if (in.is_number_unsigned()) return in.get<std::uint64_t>() <= max;
    std::int64_t value = in.get<std::int64_t>();
    // The sign test must precede the cast: with int8_t limits -128..127, -5 passes, while cast to
    // unsigned it would become huge and fail against max.
    return value >= min && (value < 0 || static_cast<std::uint64_t>(value) <= max);
}

bool IsObject(const Json& in) { return in.is_object(); }

// The pointer refers to text inside the JSON value, so it is good only while that value lives
// unchanged.
const std::string* StringOf(const Json& in) { return in.is_string() ? &in.get_ref<const std::string&>() : nullptr; }

std::optional<std::size_t> ArraySize(const Json& in) {
    if (!in.is_array()) return std::nullopt;
    return in.size();
}

// The caller keeps i below ArraySize, because the const operator[] does no bounds check.
const Json& ItemAt(const Json& in, std::size_t i) { return in[i]; }

bool ReadBool(const Json& in, bool& out, const std::string& path, AssetReader& at) {
    if (!in.is_boolean()) return WrongType(at, path, "true or false", in);
    out = in.get<bool>();
    return true;
}

std::optional<WholeNumber> ReadWhole(const Json& in, std::int64_t min, std::uint64_t max, const std::string& path,
                                     AssetReader& at) {
    // is_number_integer also accepts unsigned values, but 3.0 is parsed as a float and refused.
    if (!in.is_number_integer()) {
        WrongType(at, path, "a whole number", in);
        return std::nullopt;
    }
    if (!IntegerFits(in, min, max)) {
        OutOfRange(at, path, in);
        return std::nullopt;
    }
    WholeNumber whole;
    // Tells ReadValue which of the two members holds the number; the other stays 0.
    whole.isUnsigned = in.is_number_unsigned();
    if (whole.isUnsigned)
        whole.asUnsigned = in.get<std::uint64_t>();
    else
        whole.asSigned = in.get<std::int64_t>();
    return whole;
}

bool ReadReal(const Json& in, double max, double& out, const std::string& path, AssetReader& at) {
    if (!in.is_number()) return WrongType(at, path, "a number", in);
    double value = in.get<double>();
    // Written as a negated range so that NaN fails too. For a float field, 1e39 is refused here,
    // above the maximum of about 3.4e38, before ReadValue narrows the double.
    if (!(value >= -max && value <= max)) return OutOfRange(at, path, in);
    out = value;
    return true;
}

bool ReadString(const Json& in, std::string& out, const std::string& path, AssetReader& at) {
    if (!in.is_string()) return WrongType(at, path, "a string", in);
    out = in.get<std::string>();
    return true;
}

bool ReadAssetName(const Json& in, std::string& name, const std::string& path, AssetReader& at) {
    // ReadValue resets the reference before calling, so leaving name alone here yields an empty
    // reference.
    if (in.is_null()) return true;
    if (!in.is_string()) return WrongType(at, path, "an asset name or null", in);
    if (in.get_ref<const std::string&>().empty()) return EmptyReference(at, path);
    name = in.get<std::string>();
    return true;
}

}  // namespace AssetDetail

AssetReader::AssetReader(const Json& object, std::string path, std::string file, std::vector<AssetFault>& faults,
                         int depth)
    : object_(&object), path_(std::move(path)), file_(std::move(file)), faults_(&faults), depth_(depth) {}

const AssetReader::Json* AssetReader::Take(std::string_view field) {
    // The name is recorded before the lookup and only once, however often a loader asks for it.
    // ReportUnknownFields later compares the object's keys with this list.
    if (std::find(taken_.begin(), taken_.end(), field) == taken_.end()) taken_.emplace_back(field);
    if (!object_->is_object()) return nullptr;
    auto it = object_->find(field);
    return it == object_->end() ? nullptr : &*it;
}

// Does not mark the field as taken: one that a loader only tests with Has is still reported as
// unknown.
bool AssetReader::Has(std::string_view field) const {
    return object_->is_object() && object_->find(field) != object_->end();
}

std::string AssetReader::PathOf(std::string_view field) const {
    // Under "Nodes[0]" the field "Cost" becomes "Nodes[0].Cost"; at the root, where path_ is
    // empty, it stays "Cost".
    if (field.empty()) return path_;
    if (path_.empty()) return std::string(field);
    return fmt::format("{}.{}", path_, field);
}

void AssetReader::Fault(std::string_view field, std::string message) { FaultAt(PathOf(field), std::move(message)); }

void AssetReader::FaultAt(std::string path, std::string message) {
    faults_->push_back({file_, std::move(path), std::move(message)});
}

// Has to run after the record's fields were read, or valid ones would count as unknown. ReadValue
// calls it for nested records and AddText for the root object.
void AssetReader::ReportUnknownFields() {
    if (!object_->is_object()) return;
    for (const auto& [key, value] : object_->items()) {
        (void)value;
        if (std::find(taken_.begin(), taken_.end(), key) == taken_.end()) Fault(key, "unknown field");
    }
}

void AssetLinker::WrongReference(std::string_view field, const std::string& name, const Asset* found,
                                 const std::string& expected) {
    // A null found means the name is unknown; otherwise the asset exists but its class did not
    // match in Resolve.
    if (!found)
        Fault(field, fmt::format("no asset named \"{}\"", name));
    else
        Fault(field, fmt::format("\"{}\" is a {} ({}), not a {}", name, found->assetKind(), found->assetFile(), expected));
}

// Files the fault under the asset's own file, so SetAssetIdentity must have run before linking.
void AssetLinker::Fault(std::string_view field, std::string message) {
    faults_->push_back({asset_->assetFile(), std::string(field), std::move(message)});
}

const Asset* AssetLinker::FindAny(std::string_view name) const { return database_->FindAny(name); }

void AssetDatabase::RegisterKind(std::string kind, AssetLoader loader) {
    if (kind.empty()) throw std::invalid_argument("AssetDatabase::RegisterKind: kind is empty");
    if (!loader) throw std::invalid_argument(fmt::format("AssetDatabase::RegisterKind: loader of kind \"{}\" is empty", kind));
    // Checked before the insertion, so a throw leaves kinds_ unchanged and a kind has at most one
    // loader.
    if (HasKind(kind))
        throw std::invalid_argument(fmt::format("AssetDatabase::RegisterKind: kind \"{}\" is already registered", kind));
    kinds_.emplace_back(std::move(kind), std::move(loader));
}

void AssetDatabase::ReplaceKind(std::string_view kind, AssetLoader loader) {
    if (!loader)
        throw std::invalid_argument(fmt::format("AssetDatabase::ReplaceKind: loader of kind \"{}\" is empty", kind));
    for (auto& [name, existing] : kinds_) {
        if (name != kind) continue;
        // Only files read from now on use the new loader; assets already loaded stay as they are.
        existing = std::move(loader);
        return;
    }
    throw std::invalid_argument(fmt::format("AssetDatabase::ReplaceKind: kind \"{}\" is not registered", kind));
}

bool AssetDatabase::HasKind(std::string_view kind) const {
    return std::any_of(kinds_.begin(), kinds_.end(), [&](const auto& entry) { return entry.first == kind; });
}

std::vector<std::string> AssetDatabase::Kinds() const {
    std::vector<std::string> names;
    for (const auto& entry : kinds_) names.push_back(entry.first);
    return names;
}

void AssetDatabase::Clear() {
    // Destroys the assets, so pointers from Find, Get or All and the targets of references to them
    // dangle afterwards.
    assets_.clear();
    byName_.clear();
    faults_.clear();
    linkFaults_.clear();
}

void AssetDatabase::Fault(std::string file, std::string field, std::string message) {
    faults_.push_back({std::move(file), std::move(field), std::move(message)});
}

bool AssetDatabase::Load(const std::filesystem::path& root) {
    // Runs before the folder check, so a Load with a bad root still drops the earlier assets.
    Clear();
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        Fault(root.generic_string(), "", "no such folder");
        return false;
    }
    std::vector<fs::path> files;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    // A listing error ends the loop; the files found up to then are still read, and the error
    // becomes a fault below.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        if (path.filename().string().starts_with(".")) {
            // The continue alone would not keep the iterator out of a dot folder, because it
            // descends on the next increment.
            if (it->is_directory(error)) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(error) && path.extension() == ".json") files.push_back(path);
    }
    if (error) Fault(root.generic_string(), "", fmt::format("cannot list the folder: {}", error.message()));

    std::vector<std::pair<std::string, fs::path>> ordered;
    for (const fs::path& path : files) ordered.emplace_back(path.lexically_relative(root).generic_string(), path);
    // Directory order is unspecified, so sorting by relative path fixes the load order and decides
    // who wins a duplicate name: "a/Knight.json" is read before "b/Knight.json" and keeps it.
    std::sort(ordered.begin(), ordered.end());
    for (const auto& [relative, path] : ordered) {
        std::optional<std::string> text = Files::ReadAll(path);
        if (!text) {
            Fault(relative, "", "cannot read the file");
            continue;
        }
        AddText(relative, *text);
    }
    // Waits until all files are read, since a reference may name an asset from a later file.
    Link();
    return Ok();
}

void AssetDatabase::AddText(std::string_view file, std::string_view text) {
    const std::string fileName(file);
    // The folder is not part of the name: "units/Knight1.json" gives "Knight1", so equal file
    // names in two folders collide. Only the last extension is removed.
    const std::string name = std::filesystem::path(fileName).stem().string();
    if (name.empty()) {
        Fault(fileName, "", "a file without a name gives no asset name");
        return;
    }
    AssetReader::Json json;
    try {
        json = AssetReader::Json::parse(text);
    } catch (const AssetReader::Json::exception& e) {
        std::string message = e.what();
        // nlohmann prefixes "[json.exception.parse_error.101] "; the rest says where and what.
        if (auto close = message.find("] "); message.starts_with("[json.") && close != std::string::npos)
            message.erase(0, close + 2);
        Fault(fileName, "", fmt::format("malformed JSON: {}", message));
        return;
    }
    if (!json.is_object()) {
        Fault(fileName, "", fmt::format("expected an object with a \"kind\", got {}", AssetDetail::KindOf(json)));
        return;
    }
    auto kindIt = json.find("kind");
    if (kindIt == json.end()) {
        Fault(fileName, "kind", "missing field");
        return;
    }
    if (!kindIt->is_string()) {
        Fault(fileName, "kind", fmt::format("expected a string, got {}", AssetDetail::KindOf(*kindIt)));
        return;
    }
    const std::string kind = kindIt->get<std::string>();
    // Points into kinds_, so a loader must not register kinds while it runs: growing the vector
    // could move the function being executed.
    const AssetLoader* loader = nullptr;
    for (const auto& [registered, candidate] : kinds_)
        if (registered == kind) loader = &candidate;
    if (!loader) {
        Fault(fileName, "kind", fmt::format("unknown kind \"{}\"", kind));
        return;
    }
    // Tested before the loader runs, so a skipped file adds just this one fault and the earlier
    // asset stays.
    if (auto existing = byName_.find(name); existing != byName_.end()) {
        Fault(fileName, "", fmt::format("duplicate asset name \"{}\": {} has it already; this file is skipped", name,
                                  assets_[existing->second]->assetFile()));
        return;
    }

    AssetReader reader(json, "", fileName, faults_);
    // The kind was read straight from the JSON above, so without this the reader would report it
    // as an unknown field.
    reader.Ignore("kind");
    std::unique_ptr<Asset> asset;
    try {
        asset = (*loader)(reader);
    } catch (const std::exception& e) {
        // Faults the reader recorded before the exception remain. Unknown fields are not reported,
        // as the loader may have stopped before asking for valid ones.
        Fault(fileName, "", fmt::format("cannot be read: {}", e.what()));
        return;
    }
    // Precedes the null check, so misspelled fields are reported even when the loader made no
    // asset.
    reader.ReportUnknownFields();
    if (!asset) {
        Fault(fileName, "", fmt::format("the loader of kind \"{}\" made no asset", kind));
        return;
    }
    // Set after loading, so a loader cannot read the asset's name from it. An asset whose fields
    // had faults is stored all the same.
    asset->SetAssetIdentity(name, kind, fileName);
    // The size before the push is the new asset's index: with two assets stored, the third gets 2.
    // Swapping these two lines would make it point one past the end.
    byName_.emplace(name, assets_.size());
    assets_.push_back(std::move(asset));
}

void AssetDatabase::Link() {
    // Dropped first so that a reference missing in an earlier call, but found after another
    // AddText, no longer counts against Ok.
    linkFaults_.clear();
    for (const auto& asset : assets_) {
        AssetLinker linker(*this, *asset, linkFaults_);
        asset->Link(linker);
    }
}

std::vector<AssetFault> AssetDatabase::faults() const {
    // Builds a copy, so faults added later do not appear in a list already returned.
    std::vector<AssetFault> all = faults_;
    all.insert(all.end(), linkFaults_.begin(), linkFaults_.end());
    return all;
}

Asset* AssetDatabase::FindAny(std::string_view name) const {
    // The map's std::less<> comparator allows a lookup by string_view without building a
    // std::string.
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : assets_[it->second].get();
}

void AssetDatabase::LogMissing(std::string_view name, const Asset* found, const std::string& expected) const {
    // Get passes null for an unknown name and the asset itself when its class is wrong, which
    // selects the message.
    if (!found)
        Debug::LogError("AssetDatabase: no asset named \"{}\"", name);
    else
        Debug::LogError("AssetDatabase: asset \"{}\" ({}) is a {}, not a {}", name, found->assetFile(),
                        found->assetKind(), expected);
}

}  // namespace Torvane::Engine
