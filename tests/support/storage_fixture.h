#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/debug.h"
#include "engine/player_prefs.h"
#include "engine/resources.h"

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
