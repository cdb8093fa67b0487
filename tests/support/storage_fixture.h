#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"

namespace Torvane::Testing {

/// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "torvane-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Forks a child that calls `write(n)` for n = first, first + 1, ... and reports each write
/// that returned true to the parent; kills it with SIGKILL after `confirmationsBeforeKill`
/// reports. Returns the last n the child confirmed (first - 1 when none), or nullopt when
/// the child died on its own (a failed write) instead of by the signal.
inline std::optional<int> RunWriterUntilKilled(int first, int confirmationsBeforeKill,
                                               const std::function<bool(int)>& write) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::close(fds[0]);
        for (int n = first;; ++n) {
            if (!write(n)) ::_exit(2);
            if (::write(fds[1], &n, sizeof n) != sizeof n) ::_exit(3);
        }
    }
    ::close(fds[1]);
    int confirmed = first - 1, got = 0, n = 0;
    while (got < confirmationsBeforeKill && ::read(fds[0], &n, sizeof n) == sizeof n) {
        confirmed = n;
        ++got;
    }
    ::kill(child, SIGKILL);
    // Reports already in the pipe were confirmed before the kill.
    while (::read(fds[0], &n, sizeof n) == sizeof n) confirmed = n;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) return std::nullopt;
    return confirmed;
}

/// Every test gets its own data folder and resource root, a closed preference store and a quiet log.
class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetEcho(false);
        Engine::PlayerPrefs::Close();
        Engine::Application::Reset();
        Engine::Application::SetPersistentDataPath(dir / "data");
        Engine::Resources::SetRoot(dir / "resources");
    }
    void TearDown() override {
        Engine::PlayerPrefs::Close();
        Engine::Application::Reset();
        Engine::Resources::Reset();
        Engine::Debug::SetEcho(true);
    }
    std::filesystem::path DataDir() const { return dir / "data"; }

    TempDir dir;
};

}  // namespace Torvane::Testing
