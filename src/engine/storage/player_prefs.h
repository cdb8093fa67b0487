#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::Engine {

/// The key-value preference store: integers and strings under text keys, kept in SQLite in the
/// persistent data folder. Every write is committed (and flushed) before the call returns, so a
/// killed process loses nothing it was told was stored; writes made inside a `Batch` are
/// committed together. A database SQLite finds damaged is moved aside with an error in the log
/// and a fresh store takes its place. A store that cannot be written (full disk, no
/// permission, I/O error) is left where it is: the game says so once and runs on with what it
/// read.
class PlayerPrefs {
public:
    static constexpr const char* kFileName = "playerprefs.sqlite3";

    /// One commit for many writes: every Set, Delete and WriteFile between its creation and
    /// `Commit()` is stored at once or not at all, even when the process is killed midway.
    /// Batches nest: an inner one joins the outermost, which alone commits. A batch destroyed
    /// without `Commit()`, or inside which a write failed, stores nothing. Reads inside a batch
    /// see its own writes. Use it on the main thread, on the stack:
    ///
    ///     PlayerPrefs::Batch result;
    ///     rank.AddScore(25);                  // SetInt inside
    ///     progress.GiveWarleaderExperience(); // SetString inside
    ///     SaveManager::Save(file, record);    // staged, written at commit
    ///     if (!result.Commit()) ...           // nothing of it was stored
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        /// The outermost batch commits everything and writes the staged files; an inner one
        /// only marks itself done (true). False: nothing of the batch was stored.
        bool Commit();

    private:
        bool done_ = false;
        unsigned long generation_ = 0;  // the store the batch began on
    };

    /// Whether a batch is open.
    static bool InBatch();

    /// Replaces the file at `path` with `bytes`, atomically. Inside a batch the contents are
    /// kept in the store with the batch's other writes and the file is written after the
    /// commit; a kill before it is written is repaired when the store next opens. Outside a
    /// batch it is a batch of its own.
    static bool WriteFile(const std::filesystem::path& path, std::string_view bytes);
    /// Contents committed for `path` but not yet written to it (its write failed); readers of
    /// the file take these first.
    static std::optional<std::string> PendingFile(const std::filesystem::path& path);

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
    /// Whether writes reach the database file (false: memory only, nothing is kept).
    static bool Persistent();
};

}  // namespace Torvane::Engine
