/*
 * Does the untyped half of the record store: Load and Save convert between records and JSON, while
 * these functions turn a filename into a path and pass the text to and from disk. Damage found on
 * either side, a failed read here or a failed parse in Load, ends in MoveAside.
 */
#include "core/save_manager.h"

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/storage/files.h"

namespace Torvane {

namespace fs = std::filesystem;
using Engine::Debug;
using Engine::Files;

std::string SaveManager::PathForFilename(std::string_view filename) {
    return (fs::path(Engine::Application::persistentDataPath()) / fs::path(std::string(filename))).string();
}

bool SaveManager::FileExists(std::string_view filename) { return Files::Exists(PathForFilename(filename)); }

std::optional<std::string> SaveManager::ReadText(std::string_view filename) {
    const fs::path path = PathForFilename(filename);
    // A missing file is not a fault, so it returns none here, before the branch that logs and
    // moves.
    if (!Files::Exists(path)) return std::nullopt;
    std::optional<std::string> text = Files::ReadAll(path);
    if (!text) MoveAside(filename, "the file cannot be read");
    return text;
}

bool SaveManager::WriteText(std::string_view filename, const std::string& text) {
    return Files::WriteAtomic(PathForFilename(filename), text);
}

// Returns nothing: Load and ReadText report none whether or not the move worked, and the log tells
// the two outcomes apart.
void SaveManager::MoveAside(std::string_view filename, std::string_view fault) {
    const fs::path path = PathForFilename(filename);
    std::optional<fs::path> moved = Files::MoveAside(path, "unreadable");
    if (moved)
        Debug::LogError("SaveManager: \"{}\" is unreadable ({}); kept it as \"{}\"", path.string(), fault,
                        moved->string());
    else
        Debug::LogError("SaveManager: \"{}\" is unreadable ({}) and could not be moved aside", path.string(), fault);
}

}  // namespace Torvane
