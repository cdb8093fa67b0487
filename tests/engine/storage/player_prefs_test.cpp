/*
 * Tests PlayerPrefs as a lasting key-value store: typed reads and writes, deletion, one store for
 * each data folder, and recovery from damage, unusable folders and killed writers. PlayerPrefs is
 * used through static calls and opens its store on first use, so Close followed by a read shows
 * what reached the disk. Application::SetPersistentDataPath decides where the next store is
 * opened. If the file is damaged a new one replaces it, and if the folder cannot be used the
 * values live in memory only.
 */
#include "engine/storage/player_prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/storage/files.h"
#include "support/storage_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::ReadFile;
using Torvane::Testing::WriteFile;

using PlayerPrefsTest = Torvane::Testing::StorageFixture;

namespace {
// Built by appending: g++ 12 warns falsely (-Wrestrict) on "literal" + std::string.
std::string Key(const char* prefix, int n) {
    std::string key = prefix;
    key += std::to_string(n);
    return key;
}
}  // namespace

TEST_F(PlayerPrefsTest, StoresIntsAndStringsAcrossReopen) {
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerScore"));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerScore", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("LastRace", "Kingdom"), "Kingdom");

    EXPECT_TRUE(PlayerPrefs::SetInt("PlayerScore", -25));
    EXPECT_TRUE(PlayerPrefs::SetString("LastRace", "Immortals"));
    // An empty key is allowed. The length 3 is needed because a plain literal would end at the
    // zero byte and store only "a".
    EXPECT_TRUE(PlayerPrefs::SetString("", std::string("a\0b", 3)));
    // Writing the key again replaces -25, so 50 must be read after reopening.
    EXPECT_TRUE(PlayerPrefs::SetInt("PlayerScore", 50));
    PlayerPrefs::Close();

    EXPECT_EQ(PlayerPrefs::FilePath(), DataDir() / PlayerPrefs::kFileName);
    EXPECT_TRUE(PlayerPrefs::HasKey("PlayerScore"));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerScore"), 50);
    EXPECT_EQ(PlayerPrefs::GetString("LastRace"), "Immortals");
    EXPECT_EQ(PlayerPrefs::GetString(""), std::string("a\0b", 3));
}

TEST_F(PlayerPrefsTest, TypeMismatchReadsAsTheDefault) {
    PlayerPrefs::SetString("s", "5");
    PlayerPrefs::SetInt("i", 5);
    // The text "5" is not converted to a number, so the caller's default comes back. The key still
    // exists, as HasKey shows.
    EXPECT_EQ(PlayerPrefs::GetInt("s", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("i", "none"), "none");
    EXPECT_TRUE(PlayerPrefs::HasKey("s"));
    PlayerPrefs::SetInt("s", 6);
    EXPECT_EQ(PlayerPrefs::GetInt("s"), 6) << "a key can change its type";
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    EXPECT_TRUE(PlayerPrefs::DeleteKey("a"));
    // Deleting an absent key counts as success, since the key is gone either way.
    EXPECT_TRUE(PlayerPrefs::DeleteKey("never-there"));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::DeleteAll());
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::Save();
}

TEST_F(PlayerPrefsTest, EachDataFolderHasItsOwnStore) {
    PlayerPrefs::SetInt("TutorialPassed", 1);
    // Closed before each change of folder, so that the next access opens the store of the new one.
    PlayerPrefs::Close();
    Application::SetPersistentDataPath(dir / "other");
    EXPECT_FALSE(PlayerPrefs::HasKey("TutorialPassed"));
    PlayerPrefs::Close();
    Application::SetPersistentDataPath(DataDir());
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialPassed"), 1);
}

TEST_F(PlayerPrefsTest, DamagedStoreIsMovedAsideAndAFreshOneWorks) {
    struct Case {
        const char* name;
        // The two cases test detection at different depths: a file that is not a database at all,
        // and one whose beginning is intact but whose later pages are not.
        bool garbleAfterHeader;  // else: the whole file is garbage
    };
    for (const Case& c : {Case{"garbage bytes", false}, Case{"garbled pages", true}}) {
        SCOPED_TRACE(c.name);
        const auto file = DataDir() / PlayerPrefs::kFileName;
        std::filesystem::remove_all(DataDir());
        std::filesystem::create_directories(DataDir());
        std::string damaged;
        if (c.garbleAfterHeader) {
            // 300 values of 200 characters make at least 60000 bytes, well beyond the 12288
            // asserted below, so there are several pages to garble.
            for (int i = 0; i < 300; ++i) PlayerPrefs::SetString(Key("key", i), std::string(200, 'v'));
            PlayerPrefs::Close();
            damaged = ReadFile(file);
            ASSERT_GT(damaged.size(), 3 * 4096u);
            // The first 4096 bytes stay as they were, so the file still begins like a valid SQLite
            // database. Byte 4096, for instance, becomes 247.
            for (std::size_t i = 4096; i < damaged.size(); ++i) damaged[i] = static_cast<char>(i * 7919 % 251);
        } else {
            damaged = std::string(5000, '\0');
            for (std::size_t i = 0; i < damaged.size(); ++i) damaged[i] = static_cast<char>(i * 31 % 256);
            // SQLite keeps its write-ahead log under this suffix. It has to move along with the
            // store, or the fresh store would find a log that is not its own.
            WriteFile(DataDir() / (std::string(PlayerPrefs::kFileName) + "-wal"), "garbage log");
        }
        WriteFile(file, damaged);

        LogCapture log;
        // In the second case key1 really was written, so false means that a fresh store is in use.
        EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
        EXPECT_TRUE(log.HasError(file.string())) << "the error names the file";
        EXPECT_TRUE(PlayerPrefs::SetInt("fresh", 3));
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 3);
        EXPECT_EQ(PlayerPrefs::FilePath(), file) << "the fresh store is a file again, not memory";

        // Only the first case writes a log, so for the other one keptLog starts out as true.
        bool kept = false, keptLog = c.garbleAfterHeader;
        for (const auto& e : std::filesystem::directory_iterator(DataDir())) {
            std::string name = e.path().filename().string();
            if (name.rfind("playerprefs.sqlite3.damaged-", 0) != 0) continue;
            // The log's copy keeps its "-wal" ending, which tells it apart from the copy of the
            // store. Both share the same prefix.
            if (name.size() > 4 && name.substr(name.size() - 4) == "-wal") {
                keptLog = ReadFile(e.path()) == "garbage log";
            } else if (ReadFile(e.path()) == damaged) {
                kept = true;
            }
        }
        EXPECT_TRUE(kept) << "the damaged store is kept byte for byte";
        EXPECT_TRUE(keptLog) << "its log is kept beside it";
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, UnusableFolderFallsBackToMemory) {
    // A file where the data folder should be: nothing can be created there.
    WriteFile(dir / "blocked", "x");
    Application::SetPersistentDataPath(dir / "blocked");
    LogCapture log;
    EXPECT_TRUE(PlayerPrefs::SetInt("a", 1));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    // An empty path is how PlayerPrefs shows that it has no file and works from memory.
    EXPECT_TRUE(PlayerPrefs::FilePath().empty());
    EXPECT_TRUE(log.HasError((dir / "blocked").string()));
    // The file in the way belongs to someone else and must not be altered or replaced.
    EXPECT_EQ(ReadFile(dir / "blocked"), "x");
}

TEST_F(PlayerPrefsTest, KilledWriterLosesNoConfirmedWrite) {
    // Closed before the writer is started, so that it does not inherit an open database
    // connection.
    PlayerPrefs::Close();
    int confirmed = -1;
    for (int writesBeforeKill : {20, 150, 400}) {
        std::optional<int> reported = Torvane::Testing::RunWriterUntilKilled(confirmed + 1, writesBeforeKill, [](int n) {
            // Each round makes two separate writes outside any batch, so a kill between them can
            // leave key n stored while "last" still holds n - 1.
            return PlayerPrefs::SetInt(Key("n", n), n) && PlayerPrefs::SetString("last", std::to_string(n));
        });
        ASSERT_TRUE(reported) << "the writer failed on its own";
        confirmed = *reported;

        LogCapture log;
        // Checks all numbers from 0 up, including those of earlier rounds, so a later kill may not
        // harm older data.
        for (int i = 0; i <= confirmed; ++i) ASSERT_EQ(PlayerPrefs::GetInt(Key("n", i), -1), i) << i;
        int last = std::stoi(PlayerPrefs::GetString("last", "-1"));
        // One more than confirmed is possible when the kill comes after the write but before its
        // report.
        EXPECT_TRUE(last == confirmed || last == confirmed + 1) << last << " vs " << confirmed;
        // Counts a key that was stored but never confirmed, so the next writer starts after it.
        if (PlayerPrefs::HasKey(Key("n", confirmed + 1))) confirmed += 1;
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        // A path elsewhere, or an empty one, would mean that the store had been given up after the
        // kill.
        EXPECT_EQ(PlayerPrefs::FilePath(), DataDir() / PlayerPrefs::kFileName);
        PlayerPrefs::Close();
    }
}
