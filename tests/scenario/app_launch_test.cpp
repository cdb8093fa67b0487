/*
 * Runs the built executable as a child process and judges it from outside, by its exit code, its
 * printed text and the files it leaves in the data folder. The game runs get a temporary folder
 * through --data-dir, so they neither read nor change a real player's data. Two tests need more
 * than a plain run: one holds the data folder's lock in the test process while the child starts,
 * the other uses a small shell script to signal a running game.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/data_folder_lock.h"
#include "support/paths.h"
#include "support/run_command.h"
#include "support/storage_fixture.h"

namespace {

using RunResult = Torvane::Testing::CommandRun;

// Runs the built game with `arguments` (after `environment`, "NAME=value " pairs), capturing
// stdout and stderr together.
RunResult RunTorvane(const std::string& environment, const std::string& arguments) {
    // The environment text stands directly before the program's path, so the shell reads it as
    // assignments for this one command; without its trailing space the two would run together.
    // Joining stderr to stdout lets the tests find error messages in `output`.
    return Torvane::Testing::RunCommand(environment + Torvane::Testing::TorvaneBinary().string() + " " + arguments +
                                        " 2>&1");
}

RunResult RunTorvane(const std::string& arguments) { return RunTorvane("", arguments); }

}  // namespace

// The build has no tutorial scene yet: a first start opens the main menu (and leaves the
// tutorial's flag unset for when there is one).
TEST(AppLaunch, HeadlessRunFromEmptyDataFolderEntersTheMainMenu) {
    Torvane::Testing::TempDir dir;
    RunResult run = RunTorvane("--headless --frames 120 --seed 3 --data-dir " + dir.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("state: start -> MainMenuState"), std::string::npos) << run.output;
    // Shows that the run ended at its frame limit and not earlier for some other reason.
    EXPECT_NE(run.output.find("stopped after 120 frames"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "playerprefs.sqlite3"));
}

TEST(AppLaunch, VersionAndUnknownScene) {
    RunResult version = RunTorvane("--version");
    EXPECT_EQ(version.exitCode, 0);
    // An exact comparison over both streams, so even a stray warning on stderr fails it.
    EXPECT_EQ(version.output, "torvane " TORVANE_VERSION "\n");

    Torvane::Testing::TempDir dir;
    RunResult unknown = RunTorvane("--headless --frames 5 --scene Nowhere --data-dir " + dir.path().string());
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_NE(unknown.output.find("unknown scene \"Nowhere\""), std::string::npos) << unknown.output;
}

TEST(AppLaunch, ARaceWithoutAMatchToStartIsRefused) {
    Torvane::Testing::TempDir dir;
    RunResult run = RunTorvane("--headless --frames 5 --race Immortals --data-dir " + dir.path().string());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("--race needs --start"), std::string::npos) << run.output;
}

TEST(AppLaunch, CorruptPreferenceStoreIsMovedAsideAndTheGameStarts) {
    Torvane::Testing::TempDir dir;
    // 4096 copies of one byte cannot begin with SQLite's file header, so the store exists but is
    // no database.
    Torvane::Testing::WriteFile(dir / "playerprefs.sqlite3", std::string(4096, '\x5a'));
    RunResult run = RunTorvane("--headless --frames 30 --data-dir " + dir.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("playerprefs.sqlite3"), std::string::npos) << run.output;
    int asideCount = 0;
    // `rfind` at position 0 is a starts-with test. The dot at the end of the prefix keeps the
    // store's own name, "playerprefs.sqlite3", out of the count.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind("playerprefs.sqlite3.", 0) == 0) ++asideCount;
    EXPECT_GE(asideCount, 1);
}

TEST(AppLaunch, CheckDataPassesOnShippedDataAndNamesTheFaultOfABrokenCopy) {
    RunResult shipped = RunTorvane("--check-data");
    EXPECT_EQ(shipped.exitCode, 0) << shipped.output;
    EXPECT_NE(shipped.output.find("data: no faults"), std::string::npos) << shipped.output;

    Torvane::Testing::TempDir dir;
    // The whole tree is copied because the environment variable below points the game at another
    // resources folder, and the edit must not touch the source tree.
    std::filesystem::copy(Torvane::Testing::SourceDir() / "resources", dir / "resources",
                          std::filesystem::copy_options::recursive);
    std::string knight = Torvane::Testing::ReadFile(dir / "resources/UnitDefaultConfigs/Knight1.xml");
    // 28 is the length of the replaced element: 10 for the opening tag, 7 for "Knight1" and 11 for
    // the closing tag. If the file no longer holds this text, `find` gives npos and `replace`
    // throws, so the test fails instead of checking an unbroken copy.
    knight.replace(knight.find("<UnitType>Knight1</UnitType>"), 28, "<UnitType>Knight9</UnitType>");
    Torvane::Testing::WriteFile(dir / "resources/UnitDefaultConfigs/Knight1.xml", knight);
    RunResult broken = RunTorvane("TORVANE_RESOURCES_DIR=" + (dir / "resources").string() + " ", "--check-data");
    EXPECT_EQ(broken.exitCode, 1) << broken.output;
    EXPECT_NE(broken.output.find("UnitDefaultConfigs/Knight1.xml"), std::string::npos) << broken.output;
    EXPECT_NE(broken.output.find("Knight9"), std::string::npos) << broken.output;
}

// Refused before anything runs: exit 2 and a message naming the option.
TEST(AppLaunch, BadCommandLinesAreRefusedNamingTheOption) {
    Torvane::Testing::TempDir dir;
    const std::string data = " --data-dir " + (dir / "data").string();
    std::filesystem::create_directories(dir / "folder");
    // `said` is a piece of text that the refusal of `arguments` must contain.
    struct Case {
        std::string arguments, said;
    };
    // The seeds surround the unsigned 64-bit range: 18446744073709551616 is 2^64, one too many, -1
    // could wrap round to the maximum, and 5x has a valid number at its front. "nan" and "inf" are
    // accepted by the standard float parsers, so refusing them takes a check of the value.
    const Case cases[] = {
        {"--headless --start duel --autoplay --report " + (dir / "folder").string(), "--report"},
        {"--headless --start duel --autoplay --report " + (dir / "missing/report.json").string(), "does not exist"},
        {"--headless --frames 1 --dt nan", "--dt"},
        {"--headless --frames 1 --dt inf", "--dt"},
        {"--headless --frames 1 --seed 18446744073709551616", "--seed"},
        {"--headless --frames 1 --seed -1", "--seed"},
        {"--headless --frames 1 --seed 5x", "--seed"},
        {"--headless --frames 1 --race Immortals", "--race needs --start"},
        {"--headless --frames 1 --autoplay", "--autoplay needs --start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        RunResult run = RunTorvane(c.arguments + data);
        EXPECT_NE(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        // A run that reaches its frame limit prints this text, so its absence tells a refusal from
        // a failure after the frames.
        EXPECT_EQ(run.output.find("stopped after"), std::string::npos) << "nothing ran: " << run.output;
    }
    // 2^64 - 1 is the largest seed that fits. With the refused 2^64 above, it fixes the limit from
    // both sides, and the echoed number shows that no digit was lost.
    RunResult widest = RunTorvane("--headless --frames 1 --seed 18446744073709551615" + data);
    EXPECT_EQ(widest.exitCode, 0) << widest.output;
    EXPECT_NE(widest.output.find("seed 18446744073709551615"), std::string::npos) << widest.output;
}

TEST(AppLaunch, ASecondGameOnTheSameDataFolderSaysSoAndExits) {
    Torvane::Testing::TempDir dir;
    std::string why;
    // The lock lives as long as `running`, so the handle must be kept until the second game has
    // been refused.
    auto running = Torvane::Engine::DataFolderLock::Acquire(dir.path(), why);
    ASSERT_TRUE(running) << why;
    RunResult second = RunTorvane("--headless --frames 5 --data-dir " + dir.path().string());
    EXPECT_EQ(second.exitCode, 3) << second.output;
    EXPECT_NE(second.output.find("another game is already running"), std::string::npos) << second.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "playerprefs.sqlite3")) << "the store was not touched";
    // With the lock released the same command succeeds, which shows that the lock caused the
    // refusal and not the folder or the arguments.
    running.reset();
    EXPECT_EQ(RunTorvane("--headless --frames 5 --data-dir " + dir.path().string()).exitCode, 0);
}

// SIGTERM while 20,000 units stand (or are still being built, or torn down) ends the run; it
// used to be ignored until a teardown of minutes was over. `timeout` only guards the test.
TEST(AppLaunch, SigtermEndsABigArenaRun) {
    Torvane::Testing::TempDir dir;
    // The inner shell starts the game in the background, gives it three seconds, signals it, and
    // prints the status that `wait` returns. The shell's own exit code is that of `echo`, so 0
    // means the script reached its end within the 60 seconds, whatever the game returned.
    const std::string command = "timeout -s KILL 60 sh -c '" + Torvane::Testing::TorvaneBinary().string() +
                                " --headless --scene PerformanceTest --units 20000 --data-dir " + dir.path().string() +
                                " >/dev/null 2>&1 & pid=$!; sleep 3; kill -TERM $pid; wait $pid; echo status $?'";
    RunResult run = Torvane::Testing::RunCommand(command);
    EXPECT_EQ(run.exitCode, 0) << "the run outlived its SIGTERM: " << run.output;
    EXPECT_NE(run.output.find("status "), std::string::npos) << run.output;
    // A shell reports death by a signal as 128 plus its number, so 137 is SIGKILL (9). The game
    // may end by SIGTERM itself (143) or with an exit code of its own.
    EXPECT_EQ(run.output.find("status 137"), std::string::npos) << run.output;
}
