/*
 * Plays whole arena battles frame by frame and checks the controller's units, castles, report and
 * hash. Squads fills in the options, Launch takes them through ArenaScene and returns the
 * controller once the scene is running. Spawning alternates between the sides, so even indices in
 * Units() are Team1 and odd ones Team2, and several tests pick their units by that rule. Game data
 * must be prepared before a launch, which SetUp does.
 */
#include "content/harness/arena_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "units/castles_pos_provider.h"
#include "content/harness/arena_scene.h"
#include "content/scenes/scenes.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/unit_spawned_event.h"
#include "data/base_unit_config.h"
#include "engine/core/application.h"
#include "engine/core/delegate.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "match/game_controller.h"
#include "support/game_fixture.h"
#include "support/paths.h"
#include "units/unit.h"
#include "buildings/unit_manager.h"

using namespace Torvane;
using Content::ArenaLayout;
using Core::EventsBus::Events::UnitSpawnedEvent;

namespace {

class ArenaControllerTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(Content::PrepareGameData(Testing::SourceDir() / "assets"));
        // Subscribed before the launch, since the units are announced while the arena starts. The
        // subscription lasts through the first launch of a test but not through a second one.
        Core::EventsBus::EventBusController::I().Bus().Subscribe<UnitSpawnedEvent>(Engine::Delegate<void(
                const UnitSpawnedEvent&)>(this, [this](const UnitSpawnedEvent& e) { announced.push_back(e.Unit); }));
    }

    Content::ArenaController& Launch(Content::ArenaOptions options) {
        EXPECT_TRUE(Content::ArenaScene::Launch(std::move(options)));
        // The scene loads asynchronously over kLoadFrames; the two extra frames let it be built
        // and started, so the units exist when Launch returns.
        Step(Engine::SceneManager::kLoadFrames + 2);
        auto* arena = dynamic_cast<Content::ArenaController*>(Core::GameController::Current());
        // ASSERT macros can't be used in a function that returns a value, so a missing controller
        // is thrown and googletest reports it as a failure.
        if (!arena) throw std::logic_error("the arena has no controller");
        return *arena;
    }

    static Content::ArenaOptions Squads(int perSide, std::vector<std::string> west, std::vector<std::string> east) {
        Content::ArenaOptions options;
        options.unitsPerSide = perSide;
        options.team1Squad = std::move(west);
        options.team2Squad = std::move(east);
        return options;
    }

    std::vector<Unit*> announced;
};

// Ignores height, so that fliers and walkers are measured alike.
float Horizontal(Engine::Vector3 a, Engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

TEST_F(ArenaControllerTest, EachSideCyclesItsSquadAndEveryUnitIsAnnouncedInTurns) {
    Content::ArenaController& arena = Launch(Squads(5, {"Knight1", "AxeGirl1"}, {"Skeleton1", "Ghost1", "Death1"}));
    const auto& units = arena.Units();
    ASSERT_EQ(units.size(), 10u);
    ASSERT_EQ(announced.size(), 10u);
    // Unit i is member (i / 2) % squad size of its side. Unit 5 is in the east with 5 / 2 = 2, the
    // third name, Death1; unit 7 gives 3 % 3 = 0 and starts over with Skeleton1.
    const char* expected[] = {"Knight1", "Skeleton1", "AxeGirl1", "Ghost1", "Knight1",
                              "Death1",  "AxeGirl1",  "Skeleton1", "Knight1", "Ghost1"};
    for (std::size_t i = 0; i < units.size(); ++i) {
        ASSERT_TRUE(units[i]) << i;
        EXPECT_EQ(announced[i], units[i].Get()) << i;
        EXPECT_EQ(units[i]->Config()->assetName(), expected[i]) << i;
        EXPECT_EQ(units[i]->Team(), i % 2 == 0 ? Team::Team1 : Team::Team2) << i;
        EXPECT_EQ(units[i]->gameObject().layer(), i % 2 == 0 ? 11 : 12) << i;
    }
    // The registry belongs to the current application state, so it is looked up after the launch.
    auto* registry = Core::State::AppStateController::I()->CurrentState()->GetManagerHolder().GetManager<UnitManager>();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->WestUnitsCount(), 5);
    EXPECT_EQ(registry->EastUnitsCount(), 5);
}

TEST_F(ArenaControllerTest, UnitsStayWhereTheyWereSpawnedInsteadOfJumpingToTheTemplatesPlace) {
    // Walkers on the navigation mesh and fliers on the grid mover alike.
    Content::ArenaController& arena = Launch(Squads(6, {"Knight1", "Gryphon1"}, {"Skeleton1", "Angel1"}));
    // Long enough for movement to begin but too short to walk far, so a distance of 1 or more from
    // the starting place means a jump.
    Step(3);
    for (std::size_t i = 0; i < arena.Units().size(); ++i) {
        const Unit& unit = *arena.Units()[i];
        // Halving the index gives the place within the unit's own side: unit 7 is number 3 of the
        // east.
        const Engine::Vector3 start = ArenaLayout::FormationPosition(unit.Team() == Team::Team1, static_cast<int>(i / 2));
        EXPECT_LT(Horizontal(unit.transform().position(), start), 1.0f)
            << unit.Config()->assetName() << " " << i << " stands at " << unit.transform().position().x << ", "
            << unit.transform().position().z;
    }
}

TEST_F(ArenaControllerTest, CastlePositionsFollowEachSidesFirstLivingUnit) {
    Content::ArenaController& arena = Launch(Squads(3, {"Knight1"}, {"Skeleton1"}));
    Step();
    CastlesPosProvider& castles = *CastlesPosProvider::I();
    // Set in the controller's update; the unit may walk on a step in the same frame.
    Unit& westLeader = *arena.Units()[0];
    EXPECT_LT(Horizontal(castles.GetPlayerCastlePos().position(), westLeader.transform().position()), 0.2f);
    EXPECT_LT(Horizontal(castles.GetBotCastlePos().position(), arena.Units()[1]->transform().position()), 0.2f);
    // Index 1 is an east unit, so the next living one in the west is index 2. The step afterwards
    // is needed because the controller moves the castle in its update.
    westLeader.Kill();
    Step();
    EXPECT_LT(Horizontal(castles.GetPlayerCastlePos().position(), arena.Units()[2]->transform().position()), 0.2f);
}

TEST_F(ArenaControllerTest, TheBattleEndsWhenOneSideIsGoneAndTheMatchStops) {
    Content::ArenaController& arena = Launch(Squads(3, {"Knight1"}, {"Skeleton1"}));
    Step(10);
    EXPECT_FALSE(arena.Finished());
    for (const auto& unit : arena.Units())
        if (unit->Team() == Team::Team2) unit->Kill();
    // The controller notices the empty side in its update, so killing the units does not finish
    // the battle by itself.
    Step();
    ASSERT_TRUE(arena.Finished());
    EXPECT_TRUE(arena.GamePaused());
    const Content::ArenaReport report = arena.Report();
    EXPECT_EQ(report.survivorsTeam1, 3);
    EXPECT_EQ(report.survivorsTeam2, 0);
    EXPECT_EQ(report.killed, 3);
    EXPECT_EQ(report.Winner(), "Team1");
    EXPECT_GT(report.simulatedSeconds, 0.1);
    // Stopped: nothing moves any more, so the hash holds.
    const std::uint64_t hash = arena.StateHash();
    Step(30);
    EXPECT_EQ(arena.StateHash(), hash);
    // The frame count stands still too: the 30 steps after the end must not be added to the
    // report.
    EXPECT_EQ(arena.Report().frames, report.frames);
}

TEST_F(ArenaControllerTest, TheHashFollowsHealthAndPosition) {
    Content::ArenaController& arena = Launch(Squads(2, {"Knight1"}, {"Skeleton1"}));
    arena.StopGame();  // freeze everything but what the test changes
    const std::uint64_t start = arena.StateHash();
    EXPECT_EQ(arena.StateHash(), start);
    Unit& unit = *arena.Units()[3];
    unit.DamageBehaviour()->TakeDamage(1.0f);
    const std::uint64_t hurt = arena.StateHash();
    EXPECT_NE(hurt, start);
    // A shift of 0.01 is ten times the thousandth that StateHasher rounds to, so it can't be lost
    // in rounding.
    unit.transform().SetPosition(unit.transform().position() + Engine::Vector3{0.01f, 0, 0});
    EXPECT_NE(arena.StateHash(), hurt);
}

TEST_F(ArenaControllerTest, TheReportIsPrintedOnceWhenAskedFor) {
    Content::ArenaOptions options = Squads(1, {"Knight1"}, {"Skeleton1"});
    options.printReport = true;
    std::ostringstream captured;
    // Redirected before the launch to catch whatever the arena prints, and put back before the
    // checks, because cout must not keep a buffer that dies with this test.
    std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
    Content::ArenaController& arena = Launch(options);
    Step(5);
    // Quitting twice stands for the notice arriving again; the second one must not print.
    Engine::Application::NotifyQuit();
    Engine::Application::NotifyQuit();
    std::cout.rdbuf(old);
    const std::string text = captured.str();
    EXPECT_FALSE(arena.Finished());
    // Equal first and last positions mean at most one report, and would also hold if there were
    // none. The search for the winner line below rules that out.
    EXPECT_EQ(text.find("arena report"), text.rfind("arena report")) << text;
    EXPECT_NE(text.find("winner: none"), std::string::npos) << text;
}

TEST_F(ArenaControllerTest, ARestartBuildsAFreshArena) {
    Content::ArenaController& first = Launch(Squads(2, {"Knight1"}, {"Skeleton1"}));
    // A Ref turns false once its object is destroyed, so it may be tested after the scene is gone,
    // which a plain pointer would not allow.
    const Engine::Ref<Unit> old = first.Units()[0];
    Step(30);
    announced.clear();
    // From here on the reference first is dead; only second may be used.
    Content::ArenaController& second = Launch(Squads(3, {"AxeGirl1"}, {"Ghost1"}));
    EXPECT_FALSE(old) << "the first arena's units went with its scene";
    ASSERT_EQ(second.Units().size(), 6u);
    EXPECT_EQ(announced.size(), 0u) << "the state change cleared the bus, and with it this test's subscription";
    auto* registry = Core::State::AppStateController::I()->CurrentState()->GetManagerHolder().GetManager<UnitManager>();
    ASSERT_NE(registry, nullptr);
    // Units carried over from the first arena would make this 2 + 3 = 5.
    EXPECT_EQ(registry->WestUnitsCount(), 3);
    EXPECT_EQ(registry->EastUnitsCount(), 3);
}
