#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane::Engine {

/// A text asset: its name is the file name without extension.
struct TextAsset {
    std::string name;
    std::string text;  // the file's bytes, without a UTF-8 byte-order mark
    std::filesystem::path file;
};

/// Text assets by resource path under one root folder ("MainGameConfig/GameConfig" is
/// <root>/MainGameConfig/GameConfig.xml).
class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    /// The root set last; "resources" (relative to the working folder) until one is set.
    static std::filesystem::path Root();

    /// The asset at <root>/<path>.xml, else the first file (in LoadAll order) of that folder
    /// whose name without extension is the last part of `path`; none when there is no such file.
    /// Paths that climb out of the root ("..", absolute) are refused with an error.
    static std::optional<TextAsset> Load(std::string_view path);

    /// Every file directly in the folder (hidden files skipped), ordered by file name with digit
    /// runs compared as numbers, so "Level2" comes before "Level10". A missing folder gives none.
    static std::vector<TextAsset> LoadAll(std::string_view folder);
    /// As above; `complete` turns false when a file of the folder could not be read (it is
    /// logged and left out), so callers can refuse a partial folder.
    static std::vector<TextAsset> LoadAll(std::string_view folder, bool& complete);

    /// File-name order used by LoadAll: true when `a` sorts before `b`.
    static bool NameLess(std::string_view a, std::string_view b);

    static void Reset();
};

}  // namespace Torvane::Engine
