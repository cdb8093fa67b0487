/*
 * Exercises whole-file reads, atomic replacement and moving files aside in a temporary folder. The
 * checks look at what remains on disk after success, after failure and after a writer process is
 * killed midway. Version builds large numbered contents and VersionOf recognises them again, so a
 * partly written file can be told from a complete one.
 */
#include "engine/storage/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/storage_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::ReadFile;
using Torvane::Testing::TempDir;
using Torvane::Testing::WriteFile;

namespace {

// Version n: a header, 2 MiB of one letter, a trailer; a torn file breaks one of the three.
std::string Version(int n) {
    std::string header = "version " + std::to_string(n) + "\n";
    // Version 27, for example, is filled with 'b', since 27 % 26 is 1.
    return header + std::string(2 << 20, static_cast<char>('a' + n % 26)) + "\nend\n";
}

int VersionOf(const std::string& bytes) {
    // Returns -1 for anything but a complete version. The number is parsed from offset 8, the
    // length of "version ", and the whole text is then rebuilt and compared.
    if (bytes.rfind("version ", 0) != 0) return -1;
    int n = std::stoi(bytes.substr(8));
    return bytes == Version(n) ? n : -1;
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::SetEcho(false); }
    void TearDown() override { Debug::SetEcho(true); }
    TempDir dir;
};

}  // namespace

TEST_F(FilesTest, WriteAtomicReplacesAndLeavesNoTemporaryFiles) {
    auto path = dir / "save.json";
    ASSERT_TRUE(Files::WriteAtomic(path, "old"));
    ASSERT_TRUE(Files::WriteAtomic(path, "new"));
    EXPECT_EQ(Files::ReadAll(path), "new");
    int count = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++count;
    // Only save.json may remain, so a leftover temporary file would raise the count to 2.
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(Files::WriteAtomic(path, ""));
    EXPECT_EQ(Files::ReadAll(path), "");
}

TEST_F(FilesTest, FailedWriteReportsThePathAndKeepsTheOldFile) {
    LogCapture log;
    auto missing = dir / "no-such-folder" / "save.json";
    EXPECT_FALSE(Files::WriteAtomic(missing, "x"));
    EXPECT_TRUE(log.HasError(missing.string()));

    // A directory in the way: the rename fails and the old contents stay.
    auto blocked = dir / "blocked";
    std::filesystem::create_directories(blocked / "child");
    EXPECT_FALSE(Files::WriteAtomic(blocked, "x"));
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "child"));
    int count = 0;
    // The iterator does not descend, so "child" is not counted and only "blocked" itself is
    // expected.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++count;
    EXPECT_EQ(count, 1) << "the temporary file is removed";
}

TEST_F(FilesTest, ReadAllIsNoneForMissingFilesAndReportsOthers) {
    LogCapture log;
    EXPECT_FALSE(Files::ReadAll(dir / "missing"));
    EXPECT_TRUE(log.Errors().empty()) << "a missing file is not an error";
    // A folder exists but cannot be read as a file, so this one must be logged.
    EXPECT_FALSE(Files::ReadAll(dir.path()));
    EXPECT_TRUE(log.HasError(dir.path().string()));
}

TEST_F(FilesTest, MoveAsideKeepsEveryCopy) {
    auto path = dir / "progress.json";
    WriteFile(path, "first");
    auto a = Files::MoveAside(path, "unreadable");
    WriteFile(path, "second");
    auto b = Files::MoveAside(path, "unreadable");
    ASSERT_TRUE(a && b);
    // Both moves use the same reason, perhaps within the same moment, so the names must still
    // differ or the second copy would replace the first.
    EXPECT_NE(*a, *b);
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_EQ(ReadFile(*a), "first");
    EXPECT_EQ(ReadFile(*b), "second");
    EXPECT_EQ(a->filename().string().rfind("progress.json.unreadable-", 0), 0u) << *a;
}

TEST_F(FilesTest, KilledWriterLeavesTheOldOrANewCompleteVersion) {
    auto path = dir / "big.dat";
    ASSERT_TRUE(Files::WriteAtomic(path, Version(0)));
    int last = 0;
    // Kill after different numbers of confirmed writes, so the kill lands at different steps.
    for (int confirmationsBeforeKill : {1, 2, 5}) {
        // Numbering goes on from the last version seen, so a version found on disk cannot be
        // mistaken for one from an earlier round.
        std::optional<int> confirmed = Torvane::Testing::RunWriterUntilKilled(
            last + 1, confirmationsBeforeKill, [&](int n) { return Files::WriteAtomic(path, Version(n)); });
        ASSERT_TRUE(confirmed) << "the writer failed on its own";

        // A torn file gives -1, which matches neither allowed value. One past the last confirmed
        // is allowed because the kill can land after the file was replaced but before that was
        // confirmed.
        int found = VersionOf(ReadFile(path));
        EXPECT_TRUE(found == *confirmed || found == *confirmed + 1)
            << "found version " << found << ", last confirmed " << *confirmed;
        last = std::max(found, *confirmed);
    }
}
