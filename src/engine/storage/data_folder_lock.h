#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Torvane::Engine {

/// One game per data folder: an exclusive lock (flock) on "<folder>/torvane.lock", held for
/// as long as this object lives and dropped by the system when the process dies, however it
/// dies. A second game on the same folder would have its store writes wait and be refused.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "torvane.lock";

    /// Takes the lock without waiting. None when another process holds it (`why` then says
    /// which, in plain words) or the lock file cannot be made (`why` says so).
    static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& why);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace Torvane::Engine
