/*
 * Reads, replaces and renames whole files through POSIX calls, logging failures with the path and
 * the system's reason. WriteAtomic does its work on a temporary file in the target's own folder,
 * since a rename is atomic only within one file system, and the order write, fsync, close, rename,
 * folder fsync is what makes the result durable. MoveAside shares the folder flush, and WriteFully
 * is the write loop beneath WriteAtomic. Errors travel in errno, so it is saved before cleanup
 * calls run.
 */
#include "engine/storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/debug.h"

namespace Torvane::Engine {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) { return std::system_category().message(error); }

// A rename lives in the folder, so the folder needs its own fsync to survive a power loss. An
// empty path, the parent of a bare file name, means the current directory. The fsync's errno is
// put back after the close because WriteAtomic reports it.
bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

}  // namespace

bool Files::WriteAtomic(const fs::path& path, std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    const fs::path folder = path.parent_path();
    std::string tempName = ".";
    tempName += path.filename().string();
    // The process id separates processes and the counter separates calls within one, so two
    // writers of the same path get different temporary files.
    tempName += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    const fs::path temp = folder / tempName;

    auto fail = [&](std::string_view step, int error) {
        Debug::LogError("Files: cannot write \"{}\": {} failed: {}", path.string(), step, ErrnoText(error));
        return false;
    };

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("creating the temporary file", errno);
    auto discard = [&](std::string_view step) {
        int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(step, error);
    };
    if (!Files::WriteFully(fd, bytes)) return discard("writing");
    // Must come before the rename; otherwise a power loss could leave the final name on contents
    // that never reached the disk.
    if (::fsync(fd) != 0) return discard("flushing to disk");
    // Not routed through discard, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        return fail("closing", error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        return fail("renaming into place", error);
    }
    if (!SyncFolder(folder)) return fail("flushing the folder", errno);
    return true;
}

std::optional<std::string> Files::ReadAll(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            Debug::LogError("Files: cannot read \"{}\": {}", path.string(), ErrnoText(errno));
        return std::nullopt;
    }
    std::string out;
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Debug::LogError("Files: cannot read \"{}\": {}", path.string(), ErrnoText(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    // Looks at the link itself, so a dangling symbolic link still counts as existing.
    return fs::exists(fs::symlink_status(path, ec));
}

std::optional<fs::path> Files::MoveAside(const fs::path& path, std::string_view reason) {
    const std::string base = path.filename().string() + "." + std::string(reason) + "-" + Stamp();
    fs::path target = path.parent_path() / base;
    // The stamp is taken once, so only the suffix changes: a name already taken is tried again
    // with "-2", then "-3".
    for (int n = 2; Exists(target); ++n) target = path.parent_path() / (base + "-" + std::to_string(n));
    if (::rename(path.c_str(), target.c_str()) != 0) {
        Debug::LogError("Files: cannot move \"{}\" aside to \"{}\": {}", path.string(), target.string(),
                        ErrnoText(errno));
        return std::nullopt;
    }
    SyncFolder(path.parent_path());
    return target;
}

bool Files::WriteFully(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A short write moves the window on: if 4 of 10 bytes were taken, the next call starts at
        // the fifth with 6 left.
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace Torvane::Engine
