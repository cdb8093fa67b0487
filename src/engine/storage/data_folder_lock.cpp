/*
 * Keeps a second process off a data folder with a non-blocking flock on a file inside it. Acquire
 * opens the file, locks it, writes its own process id there and hands the open descriptor to the
 * returned object. From then on the descriptor is the lock: a move passes it on and leaves -1
 * behind, and closing it gives the lock up.
 */
#include "engine/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>


namespace Torvane::Engine {

namespace fs = std::filesystem;

std::optional<DataFolderLock> DataFolderLock::Acquire(const fs::path& folder, std::string& why) {
    const fs::path file = folder / kFileName;
    std::error_code ec;
    // The error is not looked at: if the folder is still missing, the open below fails and reports
    // that.
    fs::create_directories(folder, ec);
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot open the lock file \"" + file.string() + "\": " + std::system_category().message(errno);
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because the pread and close below may overwrite errno.
        const int error = errno;
        std::string holder;
        char buffer[32] = {};
        const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
        if (n > 0) holder = std::string(buffer, static_cast<std::size_t>(n));
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        ::close(fd);
        if (error == EWOULDBLOCK)
            why = "another game is already running on the data folder \"" + folder.string() + "\"" +
                  (holder.empty() ? std::string() : " (process " + holder + ")") +
                  "; close it first, or start this one with another --data-dir";
        else
            why = "cannot lock \"" + file.string() + "\": " + std::system_category().message(error);
        return std::nullopt;
    }
    // Who holds it, for the message of a second start; the lock itself is the flock.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied before writing, so a shorter id leaves no old digits: "678\n" written over "12345\n"
    // would read "678\n5\n".
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // Only the second start's message misses the number.
    }
    return DataFolderLock(fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // Gives up the lock held so far before taking over the other one.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace Torvane::Engine
