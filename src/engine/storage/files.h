#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane::Engine {

/// The files the game writes. Every write is atomic: readers and a later start see the old
/// contents or the new ones, never a mix, even when the process is killed mid-write.
class Files {
public:
    /// Writes `bytes` to a temporary file beside `path`, flushes it to disk, renames it over
    /// `path` and flushes the folder. Returns false after logging an error naming the path; the
    /// old file is then untouched, except when only the final folder flush failed (the new file
    /// is in place but may not survive a power loss).
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);

    /// The file's bytes; none when it does not exist (silently) or cannot be read (with an
    /// error naming the path).
    static std::optional<std::string> ReadAll(const std::filesystem::path& path);

    static bool Exists(const std::filesystem::path& path);
    /// Writes all of `bytes` to an open file descriptor, retrying short and interrupted
    /// writes; false on an error (errno tells which).
    static bool WriteFully(int fd, std::string_view bytes);

    /// Renames `path` to "<name>.<reason>-<date>-<time>" (plus "-2", "-3" ... if taken) in the
    /// same folder and returns the new path; none (with an error logged) when it cannot.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string_view reason);
};

}  // namespace Torvane::Engine
