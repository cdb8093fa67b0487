/*
 * Turns resource paths, which come from data, into files under one configurable root folder and
 * reads them as text assets. A path is first checked for climbing out, then resolved against a
 * copy of the root; the folder listing is filtered and sorted before any file is read. The root is
 * the only shared state and sits behind a mutex held just long enough to copy or replace it, so
 * file access runs without the lock.
 */
#include "engine/storage/resources.h"

#include <algorithm>
#include <mutex>

#include "engine/core/debug.h"
#include "engine/storage/files.h"

namespace Torvane::Engine {

namespace fs = std::filesystem;

namespace {

struct ResourcesState {
    std::mutex mutex;
    fs::path root = "resources";
};

// Built on first call, so the root can be set even while other static objects are still being
// constructed.
ResourcesState& State() {
    static ResourcesState state;
    return state;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Resource paths come from data; one that leaves the root is refused.
bool SafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Checks whole parts between slashes: "a/../b" is refused at its second part, while "a..b"
    // passes. `start` ends at size + 1, which stops the loop.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<TextAsset> ReadAsset(const fs::path& file) {
    std::optional<std::string> bytes = Files::ReadAll(file);
    if (!bytes) return std::nullopt;
    if (bytes->rfind("\xEF\xBB\xBF", 0) == 0) bytes->erase(0, 3);
    return TextAsset{file.stem().string(), std::move(*bytes), file};
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    // The error-code overloads keep a failing listing from throwing; files found before the error
    // are still returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // Kept apart from `ec`, so an entry whose type can't be read is skipped without ending the
        // listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        files.push_back(it->path());
    }
    if (ec) Debug::LogError("Resources: cannot list \"{}\": {}", folder.string(), ec.message());
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return Resources::NameLess(a.filename().string(), b.filename().string());
    });
    return files;
}

}  // namespace

void Resources::SetRoot(fs::path root) {
    std::lock_guard lock(State().mutex);
    State().root = std::move(root);
}

fs::path Resources::Root() {
    std::lock_guard lock(State().mutex);
    return State().root;
}

void Resources::Reset() { SetRoot("resources"); }

// Walks both names together, comparing digit runs by value and other bytes as unsigned.
bool Resources::NameLess(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            std::size_t si = i, sj = j;
            while (i < a.size() && IsDigit(a[i])) ++i;
            while (j < b.size() && IsDigit(b[j])) ++j;
            std::string_view da = a.substr(si, i - si), db = b.substr(sj, j - sj);
            while (da.size() > 1 && da.front() == '0') da.remove_prefix(1);
            while (db.size() > 1 && db.front() == '0') db.remove_prefix(1);
            // With leading zeros gone, the longer run is the larger number: "2" sorts before "10"
            // by length alone. Nothing is converted, so a long run can't overflow.
            if (da.size() != db.size()) return da.size() < db.size();
            if (da != db) return da < db;
            continue;
        }
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    // One name ran out first; the shorter one sorts first.
    if (i < a.size() || j < b.size()) return j < b.size() && i >= a.size();
    return a < b;  // equal by number value ("a01" and "a1"): keep a stable order
}

std::optional<TextAsset> Resources::Load(std::string_view path) {
    if (!SafeRelative(path)) {
        Debug::LogError("Resources: refused the resource path \"{}\"", path);
        return std::nullopt;
    }
    const fs::path root = Root();
    const fs::path relative{std::string(path)};
    fs::path xml = root / relative;
    // Appended, not swapped in as an extension, so "v1.2" looks for "v1.2.xml".
    xml += ".xml";
    std::error_code ec;
    if (fs::is_regular_file(xml, ec)) return ReadAsset(xml);
    const std::string stem = relative.filename().string();
    for (const fs::path& file : FilesIn((root / relative).parent_path()))
        if (file.stem().string() == stem) return ReadAsset(file);
    return std::nullopt;
}

std::vector<TextAsset> Resources::LoadAll(std::string_view folder) {
    bool complete = true;
    return LoadAll(folder, complete);
}

std::vector<TextAsset> Resources::LoadAll(std::string_view folder, bool& complete) {
    complete = true;
    std::vector<TextAsset> assets;
    // SafeRelative refuses an empty path, but here an empty folder means the root itself.
    if (!folder.empty() && !SafeRelative(folder)) {
        Debug::LogError("Resources: refused the resource folder \"{}\"", folder);
        complete = false;
        return assets;
    }
    for (const fs::path& file : FilesIn(Root() / fs::path(std::string(folder)))) {
        if (auto asset = ReadAsset(file))
            assets.push_back(std::move(*asset));
        else
            complete = false;
    }
    return assets;
}

}  // namespace Torvane::Engine
