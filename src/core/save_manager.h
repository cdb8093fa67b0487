#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/json_utility.h"

namespace Torvane {

/// JSON record files in the persistent data folder.
class SaveManager {
public:
    static std::string PathForFilename(std::string_view filename);
    static bool FileExists(std::string_view filename);

    /// The record in the file; none when the file does not exist. A file that cannot be read or
    /// does not parse is logged (naming the file and the fault) and moved aside, then none is
    /// returned, so the caller's fresh save cannot overwrite the player's data.
    template <class T>
    static std::optional<T> Load(std::string_view filename) {
        std::optional<std::string> text = ReadText(filename);
        if (!text) return std::nullopt;
        T record{};
        std::string error;
        if (!Engine::JsonUtility::TryFromJson(*text, record, &error)) {
            MoveAside(filename, error);
            return std::nullopt;
        }
        return record;
    }

    /// Replaces the file with the record's JSON, atomically. False (with an error logged) when
    /// it could not be written; the old file is then kept.
    template <class T>
    static bool Save(std::string_view filename, const T& data) {
        return WriteText(filename, Engine::JsonUtility::ToJson(data));
    }

private:
    /// None when missing; a file that exists but cannot be read is moved aside.
    static std::optional<std::string> ReadText(std::string_view filename);
    static bool WriteText(std::string_view filename, const std::string& text);
    static void MoveAside(std::string_view filename, std::string_view fault);
};

}  // namespace Torvane
