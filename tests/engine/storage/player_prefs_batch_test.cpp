/*
 * Checks that PlayerPrefs batches store their keys and files as one unit, through abandoned
 * batches, killed processes and failing disks. A batch collects writes from its construction until
 * Commit, and a committed file can stay pending inside the store until it is written out.
 * StorageFaults injects the failures and must be set back to None before a test looks at what
 * survived. The tests call Close to make the next access open the store again, so that they check
 * what was stored and not what is held in memory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/files.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/storage_faults.h"
#include "support/storage_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::ReadFile;

using PlayerPrefsBatchTest = Torvane::Testing::StorageFixture;

namespace {

// What a match result stores: two keys and the progress file.
struct Result {
    // Serves both as the input of Store and as what a reader finds afterwards, so that the two can
    // be compared field by field.
    int score;
    std::string level;
    std::string file;
};

void Store(const std::filesystem::path& file, const Result& r) {
    // Has to exist before the first write, since writes made before it would not belong to the
    // batch.
    PlayerPrefs::Batch batch;
    PlayerPrefs::SetInt("score", r.score);
    PlayerPrefs::SetString("level", r.level);
    PlayerPrefs::WriteFile(file, r.file);
    batch.Commit();
}

// The file as a reader sees it: contents committed but not yet written come first.
std::string Seen(const std::filesystem::path& file) {
    // Pending contents are newer than the file on disk, so they win over it.
    if (auto pending = PlayerPrefs::PendingFile(file)) return *pending;
    return Files::Exists(file) ? ReadFile(file) : std::string("(none)");
}

int Moved(const std::filesystem::path& folder) {
    int moved = 0;
    // Counts names containing ".damaged-", the mark of a store that was moved aside. Each match
    // adds 1 through the bool.
    for (const auto& e : std::filesystem::directory_iterator(folder))
        moved += e.path().filename().string().find(".damaged-") != std::string::npos;
    return moved;
}

}  // namespace

TEST_F(PlayerPrefsBatchTest, CommitsEverythingOrNothing) {
    const auto file = DataDir() / "progress.json";
    struct Case {
        const char* name;
        bool commit;
        bool abandonInner;
        // What must be true of both keys, the file and the outer Commit alike.
        bool stored;
    };
    for (const Case& c : {Case{"committed", true, false, true}, Case{"never committed", false, false, false},
                          Case{"an inner batch abandoned", true, true, false}}) {
        SCOPED_TRACE(c.name);
        // Every case starts without keys or file, so leftovers from a committed case cannot pass
        // for a result.
        PlayerPrefs::DeleteAll();
        std::filesystem::remove(file);
        {
            PlayerPrefs::Batch batch;
            EXPECT_TRUE(PlayerPrefs::InBatch());
            PlayerPrefs::SetInt("score", 25);
            {
                // Nested batches share one outcome: the inner Commit writes no file yet, and the
                // outer one decides.
                PlayerPrefs::Batch inner;
                PlayerPrefs::SetString("level", "2");
                EXPECT_TRUE(PlayerPrefs::WriteFile(file, "{\"level\":2}"));
                EXPECT_EQ(PlayerPrefs::GetString("level"), "2") << "a batch reads its own writes";
                EXPECT_FALSE(Files::Exists(file)) << "the file waits for the commit";
                // Without Commit the inner batch ends abandoned at the closing brace. The outer
                // Commit then returns false and drops "score" too, although that was set outside
                // the inner batch.
                if (!c.abandonInner) {
                    EXPECT_TRUE(inner.Commit());
                }
            }
            if (c.commit) {
                EXPECT_EQ(batch.Commit(), c.stored);
            }
        }
        // Leaving the scope ends the batch even when Commit was never called.
        EXPECT_FALSE(PlayerPrefs::InBatch());
        PlayerPrefs::Close();
        EXPECT_EQ(PlayerPrefs::HasKey("score"), c.stored);
        EXPECT_EQ(PlayerPrefs::HasKey("level"), c.stored);
        EXPECT_EQ(Files::Exists(file), c.stored);
        if (c.stored) {
            EXPECT_EQ(ReadFile(file), "{\"level\":2}");
        }
        EXPECT_FALSE(PlayerPrefs::PendingFile(file)) << "a written file leaves nothing pending";
    }
}

// The child stores a result with its n-th write killed, for n = 1, 2, ... until it gets
// through: every restart finds the old result or the new one, whole, and no error.
TEST_F(PlayerPrefsBatchTest, KillBeforeAnyWriteLeavesTheOldOrTheNewResult) {
    const auto file = DataDir() / "progress.json";
    const Result before{50, "3", "old"}, after{75, "4", "new"};
    int killed = 0;
    // The number of writes a store takes is not fixed here. The loop ends when a child gets
    // through, and 200 is only an upper bound.
    for (int n = 1; n < 200; ++n) {
        SCOPED_TRACE("killed before write " + std::to_string(n));
        PlayerPrefs::DeleteAll();
        Store(file, before);
        // An open SQLite connection must not be carried across a fork, so the parent closes the
        // store first.
        PlayerPrefs::Close();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Set after the fork, so the fault exists only in the child and the parent can read
            // normally.
            StorageFaults::Set(StorageFaults::Kind::Kill, n);
            Store(file, after);
            PlayerPrefs::Close();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        LogCapture log;
        // Braced values are evaluated from left to right: GetInt opens the store, and with it any
        // recovery, before Seen looks at the file.
        const Result seen{PlayerPrefs::GetInt("score", -1), PlayerPrefs::GetString("level"), Seen(file)};
        // All three values must come from the same result. A score of 75 with level "3" matches
        // neither and fails the test.
        const bool old = seen.score == before.score && seen.level == before.level && seen.file == before.file;
        const bool now = seen.score == after.score && seen.level == after.level && seen.file == after.file;
        EXPECT_TRUE(old || now) << seen.score << " " << seen.level << " " << seen.file;
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        EXPECT_EQ(ReadFile(file), seen.file) << "the restart wrote out what was committed";
        EXPECT_EQ(Moved(DataDir()), 0);
        PlayerPrefs::Close();
        // A normal exit means the child made fewer than n writes, so there are no further kill
        // points to try.
        if (WIFEXITED(status)) {
            EXPECT_TRUE(now) << "a store that got through holds the new result";
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status));
        ++killed;
    }
    // Guards against a run in which the fault hardly ever struck and the loop proved nothing.
    EXPECT_GT(killed, 3) << "the result takes several writes";
}

TEST_F(PlayerPrefsBatchTest, AWriteThatFailsInsideABatchStoresNothing) {
    PlayerPrefs::SetInt("score", 50);
    {
        PlayerPrefs::Batch batch;
        PlayerPrefs::SetInt("score", 75);
        // Set after the write inside the batch, so that the failure meets the commit.
        StorageFaults::Set(StorageFaults::Kind::Full);
        LogCapture log;
        EXPECT_FALSE(batch.Commit());
        // The batch object is still in scope after its failed commit. This write is refused too,
        // and both failures together may log only one error.
        EXPECT_FALSE(PlayerPrefs::SetInt("score", 100)) << "the full disk refuses";
        EXPECT_EQ(log.Errors().size(), 1u) << "said once";
    }
    StorageFaults::Set(StorageFaults::Kind::None);
    PlayerPrefs::Close();
    // 50 was stored before the batch began and must survive both refused values, 75 and 100.
    EXPECT_EQ(PlayerPrefs::GetInt("score"), 50);
}

// A full disk, a read-only folder or an I/O error says nothing about the store: it stays
// where it is, the game says so once and goes on with what it read.
TEST_F(PlayerPrefsBatchTest, UnwritableStoreIsKeptAndReadNotMovedAside) {
    using Kind = StorageFaults::Kind;
    struct Case {
        const char* name;
        Kind kind;
        bool atOpen;  // else the fault comes after the store opened
    };
    // The read-only folder is tried only at open, while the other two faults are tried at both
    // moments.
    for (const Case& c : {Case{"full disk at open", Kind::Full, true}, Case{"I/O error at open", Kind::IoError, true},
                          Case{"read-only folder", Kind::ReadOnly, true},
                          Case{"full disk while running", Kind::Full, false},
                          Case{"I/O error while running", Kind::IoError, false}}) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt("PlayerScore", 50);
        PlayerPrefs::SetString("LastRace", "Immortals");
        PlayerPrefs::Close();
        const auto store = DataDir() / PlayerPrefs::kFileName;
        const auto sizeBefore = std::filesystem::file_size(store);
        if (!c.atOpen) {
            // Any access opens the store. Doing it here puts the fault after the opening.
            EXPECT_TRUE(PlayerPrefs::HasKey("PlayerScore"));
        }
        StorageFaults::Set(c.kind);
        {
            LogCapture log;
            // Reads have to go on working although nothing can be written.
            EXPECT_EQ(PlayerPrefs::GetInt("PlayerScore"), 50);
            EXPECT_EQ(PlayerPrefs::GetString("LastRace"), "Immortals");
            // Three refused writes, but a single message for all of them.
            PlayerPrefs::SetInt("PlayerScore", 75);
            PlayerPrefs::SetInt("PlayerScore", 100);
            PlayerPrefs::SetString("LastRace", "Kingdom");
            ASSERT_EQ(log.Errors().size(), 1u) << "said once";
            EXPECT_NE(log.Errors().front().find(store.string()), std::string::npos) << log.Errors().front();
            // "damaged" would be the wrong message here, because it belongs to stores that get
            // moved aside.
            EXPECT_EQ(log.Errors().front().find("damaged"), std::string::npos) << log.Errors().front();
        }
        StorageFaults::Set(Kind::None);
        PlayerPrefs::Close();
        EXPECT_EQ(Moved(DataDir()), 0);
        // The file may grow when it is closed, but losing bytes would mean stored data was cut
        // away.
        EXPECT_GE(std::filesystem::file_size(store), sizeBefore);
        LogCapture reopen;
        EXPECT_TRUE(PlayerPrefs::HasKey("PlayerScore"));
        EXPECT_TRUE(reopen.Errors().empty()) << reopen.Errors().front();
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerScore"), 50) << "what could not be written is not half written";
        EXPECT_EQ(PlayerPrefs::GetString("LastRace"), "Immortals");
        // Clears the keys so that the next case writes its values afresh.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Close();
    }
}
