#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Torvane::Engine {

/// The key-value preference store: integers and strings under text keys, kept in SQLite in the
/// persistent data folder. Every write is committed (and flushed) before the call returns, so a
/// killed process loses nothing it was told was stored. A damaged database is moved aside with
/// an error in the log and a fresh store takes its place; the game keeps running.
class PlayerPrefs {
public:
    static constexpr const char* kFileName = "playerprefs.sqlite3";

    static bool HasKey(std::string_view key);

    /// `defaultValue` when the key is absent or holds a string.
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// False (with an error logged) when the write could not be stored.
    static bool SetInt(std::string_view key, int value);

    /// `defaultValue` when the key is absent or holds an integer.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool SetString(std::string_view key, std::string_view value);

    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    /// Writes are already durable; this only folds the write-ahead log into the database.
    static void Save();

    /// Closes the database; the next call opens the one in the current persistent data folder.
    static void Close();

    /// The database file in use, opening it if needed; empty when the store fell back to memory.
    static std::filesystem::path FilePath();
};

}  // namespace Torvane::Engine
