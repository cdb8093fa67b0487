/*
 * Tests the arena from its plain values up to the finished scene. The layout, hash and report
 * tests need neither fixture nor frames, as they only compute. The scene tests prepare the game
 * data in SetUp, enter through LaunchArena and then look at what the engine's global objects hold:
 * the application state, the camera, the castles and the navigation mesh. Many of them use an army
 * size of zero, which gives a complete battlefield without any fighting.
 */
#include "content/harness/arena_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "units/castles_pos_provider.h"
#include "content/harness/arena_controller.h"
#include "content/scenes/scenes.h"
#include "core/state/app_state_controller.h"
#include "data/base_unit_config.h"
#include "data/effects_config.h"
#include "engine/render/camera.h"
#include "engine/core/debug.h"
#include "engine/navigation/navigation_world.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "match/game_assets.h"
#include "match/game_controller.h"
#include "support/game_fixture.h"
#include "support/paths.h"

using namespace Torvane;
using Content::ArenaLayout;
using Content::ArenaScene;

namespace {

class ArenaSceneTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs on missing
        // data.
        ASSERT_TRUE(Content::PrepareGameData(Testing::SourceDir() / "assets"));
    }

    // Enters the arena and steps until its scene is built and started.
    void LaunchArena(Content::ArenaOptions options) {
        // A failed ASSERT leaves only this helper, not the test that called it, so tests check the
        // controller for null themselves.
        ASSERT_TRUE(ArenaScene::Launch(std::move(options)));
        Step(Engine::SceneManager::kLoadFrames + 2);
        ASSERT_EQ(Engine::SceneManager::GetActiveSceneName(), ArenaScene::kSceneName);
    }

    static Content::ArenaController* Controller() {
        // Gives null both when there is no current controller and when it is of another type.
        return dynamic_cast<Content::ArenaController*>(Core::GameController::Current());
    }
};

}  // namespace

TEST(ArenaLayout, FormationStaysOnTheFieldAndNeverStacksTwoUnits) {
    for (bool west : {true, false}) {
        // Positions are stored in whole hundredths, because exact floats would let two units a
        // hair apart pass as separate places. A failed insert means the place is taken.
        std::set<std::pair<long, long>> taken;
        for (int i = 0; i < 1000; ++i) {
            const Engine::Vector3 p = ArenaLayout::FormationPosition(west, i);
            EXPECT_LT(std::abs(p.x), ArenaLayout::kHalfLength - 1.0f) << i;
            EXPECT_LT(std::abs(p.z), ArenaLayout::kHalfWidth - 1.0f) << i;
            EXPECT_EQ(p.y, 0.0f);
            // One comparison covers both sides: west must be below zero, and east must not be.
            EXPECT_EQ(p.x < 0.0f, west) << i;
            EXPECT_TRUE(taken.insert({std::lround(p.x * 100), std::lround(p.z * 100)}).second) << "unit " << i;
        }
    }
}

TEST(ArenaLayout, ArmiesAreMirrorImagesAndTheFirstUnitLeadsInTheMiddle) {
    for (int i = 0; i < 300; ++i) {
        const Engine::Vector3 w = ArenaLayout::FormationPosition(true, i), e = ArenaLayout::FormationPosition(false, i);
        // Compared exactly, without a tolerance: the east's x has to be the west's with the sign
        // turned, and z the same.
        EXPECT_EQ(w.x, -e.x);
        EXPECT_EQ(w.z, e.z);
    }
    const Engine::Vector3 first = ArenaLayout::FormationPosition(true, 0);
    EXPECT_EQ(first.x, -ArenaLayout::kFrontLine);
    EXPECT_EQ(first.z, 0.0f);
    EXPECT_LT(ArenaLayout::CastlePosition(true).x, first.x);  // the castle is behind its army
}

TEST(StateHasher, QuantisesToThousandthsAndKeepsOrder) {
    auto hashOf = [](std::initializer_list<float> values) {
        Content::StateHasher h;
        for (float v : values) h.AddQuantised(v);
        return h.Value();
    };
    // 1.0001 is 1000.1 thousandths and rounds to 1000; 1.9999 is 1999.9 and rounds to 2000.
    // Cutting off instead of rounding would give 1999 and a different hash.
    EXPECT_EQ(hashOf({1.0f, 2.0f}), hashOf({1.0001f, 1.9999f}));
    EXPECT_NE(hashOf({1.0f, 2.0f}), hashOf({2.0f, 1.0f}));
    // 1.002 becomes 1002 against 1000, a difference that has to survive the rounding.
    EXPECT_NE(hashOf({1.0f}), hashOf({1.002f}));
    EXPECT_NE(hashOf({-1.0f}), hashOf({1.0f}));
    // Values that are not finite have no thousandths to round to, so they share one marker, which
    // must differ from the hash of 0.
    EXPECT_EQ(hashOf({NAN}), hashOf({INFINITY}));
    EXPECT_NE(hashOf({NAN}), hashOf({0.0f}));
    Content::StateHasher empty;
    EXPECT_EQ(empty.Value(), 14695981039346656037ull);  // the FNV-1a offset basis
}

TEST(ArenaReport, WinnerAndPrintedLines) {
    struct Case {
        int west, east;
        const char* winner;
    };
    // With nobody left on either side it is a draw; with survivors on both the battle is undecided
    // and the answer is none.
    for (const Case& c : {Case{3, 0, "Team1"}, Case{0, 2, "Team2"}, Case{0, 0, "draw"}, Case{1, 1, "none"}}) {
        Content::ArenaReport report;
        report.survivorsTeam1 = c.west;
        report.survivorsTeam2 = c.east;
        EXPECT_EQ(report.Winner(), c.winner);
    }
    Content::ArenaReport report;
    // The fields are set by hand and printed as they are. Those left out keep their defaults,
    // which is why Team2 shows 0 survivors.
    report.unitsPerSide = 5;
    report.survivorsTeam1 = 2;
    report.killed = 8;
    report.frames = 120;
    report.simulatedSeconds = 2.0;
    // The hash is printed with a fixed width of 16 hex digits, so these six are preceded by ten
    // zeros.
    report.stateHash = 0xabcdefull;
    std::ostringstream out;
    report.Print(out);
    const std::string text = out.str();
    for (const char* line : {"units per side: 5\n", "survivors: Team1 2, Team2 0\n", "winner: Team1\n",
                             "units killed: 8\n", "simulated seconds: 2.000\n", "frames: 120\n",
                             "state hash: 0000000000abcdef\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

TEST_F(ArenaSceneTest, LaunchBuildsTheBattlefieldWithItsManagers) {
    Content::ArenaOptions options;
    options.unitsPerSide = 0;
    LaunchArena(options);

    auto* app = Core::State::AppStateController::I();
    ASSERT_NE(app, nullptr);
    ASSERT_NE(app->CurrentState(), nullptr);
    EXPECT_STREQ(app->CurrentState()->Name(), "PerformanceTestState");
    EXPECT_NE(app->CurrentState()->GetManagerHolder().GetManager<EffectsConfig>(), nullptr);
    ASSERT_NE(Controller(), nullptr);

    ASSERT_NE(Engine::Camera::main(), nullptr);
    ASSERT_NE(CastlesPosProvider::I(), nullptr);
    EXPECT_EQ(CastlesPosProvider::I()->GetPlayerCastlePos().position(), ArenaLayout::CastlePosition(true));
    EXPECT_EQ(CastlesPosProvider::I()->GetBotCastlePos().position(), ArenaLayout::CastlePosition(false));

    Engine::NavigationWorld& nav = Engine::NavigationWorld::Instance();
    ASSERT_TRUE(nav.isBuilt());
    for (bool west : {true, false}) {
        Engine::Vector3 onMesh;
        // Accepts a mesh point within 0.5 of the wanted place. Without one, units could not be set
        // down on the front line or walk to the castle.
        EXPECT_TRUE(nav.SamplePosition(ArenaLayout::FormationPosition(west, 0), 0.5f, onMesh));
        EXPECT_TRUE(nav.SamplePosition(ArenaLayout::CastlePosition(west), 0.5f, onMesh));
    }
}

TEST_F(ArenaSceneTest, UnitConfigurationsCarryTheDuelStatistics) {
    // Cleared first, so that statistics found afterwards can only come from ApplyDuelUnitStats and
    // not from the prepared data.
    for (Config::BaseUnitConfig* unit : GameAssets::I().All<Config::BaseUnitConfig>()) unit->stats.clear();
    ASSERT_TRUE(ArenaScene::ApplyDuelUnitStats());
    for (Config::BaseUnitConfig* unit : GameAssets::I().All<Config::BaseUnitConfig>())
        EXPECT_FALSE(unit->Stats().empty()) << unit->assetName();
}

TEST_F(ArenaSceneTest, AnArenaWithoutUnitsIsOverAtOnce) {
    Content::ArenaOptions options;
    options.unitsPerSide = 0;
    LaunchArena(options);
    Content::ArenaController* controller = Controller();
    ASSERT_NE(controller, nullptr);
    Step();
    EXPECT_TRUE(controller->Finished());
    EXPECT_TRUE(controller->GamePaused());
    const Content::ArenaReport report = controller->Report();
    EXPECT_TRUE(report.finished);
    EXPECT_EQ(report.killed, 0);
    // Zero survivors on both sides count as a draw, even though nobody fought.
    EXPECT_EQ(report.Winner(), "draw");
}

TEST_F(ArenaSceneTest, BuildingWithoutAStateLogsAndBuildsNothing) {
    Engine::LogCapture log;
    // Loads the scene by name instead of through ArenaScene::Launch, so no application state has
    // been entered when the scene is built.
    Engine::SceneManager::LoadSceneAsync(ArenaScene::kSceneName);
    Step(Engine::SceneManager::kLoadFrames + 1);
    EXPECT_TRUE(log.HasError("no application state")) << (log.Errors().empty() ? "" : log.Errors().front());
    // The missing camera shows that building stopped before the battlefield was made.
    EXPECT_EQ(Engine::Camera::main(), nullptr);
}

TEST_F(ArenaSceneTest, ANegativeArmySizeIsRefused) {
    Content::ArenaOptions options;
    options.unitsPerSide = -1;
    // Launch itself throws, so no frame has to run. Zero is still a valid size; -1 is the first
    // one refused.
    EXPECT_THROW(ArenaScene::Launch(options), std::invalid_argument);
}

TEST_F(ArenaSceneTest, AnUnknownSquadMemberIsLoggedByName) {
    // Set up before the launch, because the error is logged while the arena starts.
    Engine::LogCapture log;
    Content::ArenaOptions options;
    options.unitsPerSide = 2;
    options.team1Squad = {"NoSuchUnit"};
    LaunchArena(options);
    EXPECT_TRUE(log.HasError("NoSuchUnit"));
    ASSERT_NE(Controller(), nullptr);
    // The unknown name costs its side the units, 0 instead of 2, but the arena still gets its
    // controller.
    EXPECT_EQ(Controller()->Report().spawnedTeam1, 0);
}
