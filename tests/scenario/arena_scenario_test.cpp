/*
 * Plays whole battles between two squads and compares their reports to show that a battle depends
 * on nothing but its options and its seed. The fixture plays them inside the test process,
 * clearing the shared singletons before each one, and its reports are held against each other and
 * against recorded numbers. The last test asks the same of the executable, comparing the printed
 * reports as text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>

#include "content/harness/arena_controller.h"
#include "content/harness/arena_scene.h"
#include "content/scenes/scenes.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/pool.h"
#include "core/state/app_state_controller.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "match/game_controller.h"
#include "support/game_fixture.h"
#include "support/paths.h"
#include "support/run_command.h"
#include "support/storage_fixture.h"

using namespace Torvane;

namespace {

constexpr int kSeed = 20261223;
constexpr int kMaxFrames = 60 * 90;  // a minute and a half of battle at most

// Ranged, melee, flying, healing and self-destroying units on both sides.
Content::ArenaOptions MixedSquads() {
    Content::ArenaOptions options;
    options.unitsPerSide = 24;
    options.team1Squad = {"Knight2", "AxeGirl1", "Angel1", "Gryphon1", "Knight1", "Ballista1"};
    options.team2Squad = {"Skeleton2", "Ghost1", "Death1", "FallenSoul1", "Skeleton1", "Ghost2"};
    return options;
}

class ArenaScenario : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The assertion ends only this SetUp, but googletest skips the test body after a fatal
        // failure here, so no battle runs without its data.
        ASSERT_TRUE(Content::PrepareGameData(Testing::SourceDir() / "assets"));
    }

    // One whole battle from a fresh world; the report at its end.
    Content::ArenaReport RunBattle(Content::ArenaOptions options, int seed) {
        // The pool, the event bus and the application state are singletons that outlast a battle.
        // Anything left in them could reach the next battle and make it differ, so all are cleared
        // first. The seed is set after that and before the launch, so both runs begin at the same
        // point of the random sequence.
        Engine::Engine::Reset();
        Core::Pool::I().Clear();
        Core::EventsBus::EventBusController::I().Clear();
        Core::State::AppStateController::ResetInstance();
        Engine::Random::InitState(seed);
        EXPECT_TRUE(Content::ArenaScene::Launch(std::move(options)));
        // The scene needs its loading frames before it has a controller to look up; an earlier
        // lookup would find none.
        Step(Engine::SceneManager::kLoadFrames + 2);
        auto* arena = dynamic_cast<Content::ArenaController*>(Core::GameController::Current());
        EXPECT_NE(arena, nullptr);
        // The ASSERT macros cannot be used in a function that returns a value, so the check above
        // only records the failure and this line leaves before the null pointer is used.
        if (!arena) return {};
        // Stops at the battle's end or after 5400 frames. The report is taken either way, so
        // callers must look at `finished` to know which it was.
        for (int frame = 0; frame < kMaxFrames && !arena->Finished(); ++frame) Step();
        return arena->Report();
    }
};

Testing::CommandRun RunTorvane(const std::string& arguments) {
    // Drops stderr, so that log lines cannot enter the comparison of two reports.
    return Testing::RunCommand(Testing::TorvaneBinary().string() + " " + arguments + " 2>/dev/null");
}

// The printed report less its wall-clock line, which is the only one allowed to differ.
std::string WithoutWallSeconds(const std::string& report) {
    std::istringstream in(report);
    std::string line, out;
    while (std::getline(in, line))
        if (line.find("wall seconds") == std::string::npos) out += line + "\n";
    // `getline` strips the line ends and the loop puts them back, so the kept lines stay apart.
    return out;
}

}  // namespace

// The battle recorded once; a release and a sanitizer build must both give it. When a change
// of the game's rules moves these, rerun and record them again.
constexpr int kExpectedSurvivorsTeam1 = 15;
// Team 2 is wiped out while 15 of team 1's 24 units remain, so the battle is decided well before
// the frame limit: 1643 frames of 5400.
constexpr int kExpectedSurvivorsTeam2 = 0;
constexpr long kExpectedFrames = 1643;
constexpr std::uint64_t kExpectedHash = 0xcf27758059380a21ull;

TEST_F(ArenaScenario, MixedSquadsGiveTheSameBattleOnEveryRun) {
    const Content::ArenaReport first = RunBattle(MixedSquads(), kSeed);
    const Content::ArenaReport second = RunBattle(MixedSquads(), kSeed);
    EXPECT_EQ(first.spawnedTeam1, 24);
    EXPECT_EQ(first.spawnedTeam2, 24);
    // Two battles in which nobody fought would also agree with each other; this rules them out.
    EXPECT_GT(first.killed, 0);
    // These compare the two runs with each other. A failure here means the battle does not repeat;
    // if only the recorded values below fail, it repeats but has changed.
    EXPECT_EQ(first.survivorsTeam1, second.survivorsTeam1);
    EXPECT_EQ(first.survivorsTeam2, second.survivorsTeam2);
    EXPECT_EQ(first.killed, second.killed);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.stateHash, second.stateHash);
    std::ostringstream printed;
    first.Print(printed);
    // Stores the report in googletest's result file, where it can be read even when the test
    // passes.
    RecordProperty("report", printed.str());

    EXPECT_TRUE(first.finished) << printed.str();
    EXPECT_EQ(first.survivorsTeam1, kExpectedSurvivorsTeam1) << printed.str();
    EXPECT_EQ(first.survivorsTeam2, kExpectedSurvivorsTeam2) << printed.str();
    EXPECT_EQ(first.frames, kExpectedFrames) << printed.str();
    EXPECT_EQ(first.stateHash, kExpectedHash) << printed.str();
}

TEST_F(ArenaScenario, SwappedSquadsGiveAnotherBattle) {
    const Content::ArenaReport base = RunBattle(MixedSquads(), kSeed);
    Content::ArenaOptions swapped = MixedSquads();
    std::swap(swapped.team1Squad, swapped.team2Squad);
    const Content::ArenaReport other = RunBattle(swapped, kSeed);
    // Guards the hash itself: one that ignored the battle would pass the repeat test but give
    // equal values here.
    EXPECT_NE(base.stateHash, other.stateHash);
}

TEST_F(ArenaScenario, CommandLineReportRepeatsForTheSameSeed) {
    Testing::TempDir dir;
    // Both runs share this line and its data folder, so the second starts with whatever the first
    // has stored there and must still print the same report.
    const std::string arguments = "--headless --scene PerformanceTest --units 30 --seed 5 --frames 900 --data-dir " +
                                  dir.path().string();
    const Testing::CommandRun first = RunTorvane(arguments);
    const Testing::CommandRun second = RunTorvane(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(first.output.find("arena report"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("units per side: 30"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("state hash: "), std::string::npos) << first.output;
    EXPECT_EQ(WithoutWallSeconds(first.output), WithoutWallSeconds(second.output));
}
