#include "buildings/unit_spawn.h"

#include <gtest/gtest.h>

#include "buildings/building_fixture.h"

namespace Torvane {
namespace {

// Steps of 1/16 s are exact in binary, so countdowns end on known frames.
constexpr float kStep = 0.0625f;
constexpr int kPerSecond = 16;

class UnitSpawnTest : public Testing::BuildingFixture {
protected:
    /// Frames, counted from the building becoming ready, at which units appeared.
    std::vector<int> SpawnFrames(int frames) {
        std::vector<int> at;
        std::size_t seen = spawned.size();
        for (int f = 1; f <= frames; ++f) {
            Step(1, kStep);
            if (spawned.size() != seen) at.push_back(f);
            seen = spawned.size();
        }
        return at;
    }

    /// Places a new building and answers it; no frame has run since it became ready.
    Building& PlaceNow(Team team = Team::Team1) {
        Building& building = MakeBuilding(team, {}, false);
        spawned.clear();
        building.Behavior()->Place(team);
        return building;
    }
};

struct PeriodCase {
    int delay;
    std::vector<int> frames;  // of the first three units
};

class UnitSpawnPeriodTest : public UnitSpawnTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(UnitSpawnPeriodTest, FirstUnitComesAfterTheStartDelayThenOneEveryDelay) {
    config.levelUpgradesTree.Config.Delay = GetParam().delay;
    PlaceNow();
    const std::vector<int> frames = SpawnFrames(GetParam().delay * 2 * kPerSecond + 10);
    EXPECT_EQ(frames, GetParam().frames);
}

// 0.3 s is the 5th frame of 1/16 s (the countdown must drop below 0), then every Delay.
INSTANTIATE_TEST_SUITE_P(Delays, UnitSpawnPeriodTest,
                         ::testing::Values(PeriodCase{5, {5, 5 + 5 * kPerSecond + 1, 5 + 2 * (5 * kPerSecond + 1)}},
                                           PeriodCase{2, {5, 5 + 2 * kPerSecond + 1, 5 + 2 * (2 * kPerSecond + 1)}}));

TEST_F(UnitSpawnTest, UnitsAreOfTheCurrentLevelAndAnnounced) {
    Building& building = PlaceNow();
    SpawnFrames(6);
    ASSERT_EQ(spawned.size(), 1u);
    Unit* unit = spawned[0];
    EXPECT_EQ(unit->Config(), &soldier);
    EXPECT_EQ(unit->Team(), Team::Team1);
    EXPECT_EQ(unit->gameObject().layer(), 11);
    EXPECT_EQ(unit->transform().position(), building.SpawnPoint()->position());
}

TEST_F(UnitSpawnTest, AUnitFromThePoolIsSeatedInTheCrowdAtTheSpawnPoint) {
    Building& building = MakeBuilding();
    Unit& old = Spawn(soldier, Team::Team1);
    old.Kill(false);
    Step(4 * kPerSecond, kStep);  // sinks and goes back to the pool
    ASSERT_FALSE(old.gameObject().activeSelf());
    const int disables = AgentOf(old).disables, enables = AgentOf(old).enables;
    Unit* unit = SpawnOf(building).SpawnUnit(building.SpawnPoint()->position(), Team::Team1);
    ASSERT_EQ(unit, &old);
    // Out of the crowd and back in, once the unit stands at the spawn point (its Init also
    // enables the agent).
    EXPECT_EQ(AgentOf(old).disables, disables + 1);
    EXPECT_GE(AgentOf(old).enables, enables + 1);
}

TEST_F(UnitSpawnTest, AfterAnUpgradeTheRunningCountdownEndsUnchangedWithTheNewLevelsUnit) {
    Building& building = PlaceNow();
    SpawnFrames(5);  // the first unit: a soldier; the next is due 5 s later
    ASSERT_EQ(spawned.size(), 1u);
    SpawnFrames(2 * kPerSecond);
    building.UpgradeBuilding(0);  // level 2: veterans every 3 s
    const std::vector<int> frames = SpawnFrames(8 * kPerSecond);
    ASSERT_EQ(frames.size(), 2u);
    // 3 s were left of the old 5 s countdown, then every new 3 s.
    EXPECT_EQ(frames[0], 3 * kPerSecond + 1);
    EXPECT_EQ(frames[1] - frames[0], 3 * kPerSecond + 1);
    for (std::size_t i = 1; i < spawned.size(); ++i) EXPECT_EQ(spawned[i]->Config(), &veteran);
}

TEST_F(UnitSpawnTest, UnitsFaceTheEnemyWhateverTheSpawnPointsRotation) {
    for (Team team : {Team::Team1, Team::Team2}) {
        spawned.clear();
        Building& building = MakeBuilding(team, {team == Team::Team1 ? -20.0f : 20.0f, 0, 0});
        building.SpawnPoint()->SetEulerAngles({10, 45, 0});
        Unit* unit = SpawnOf(building).SpawnUnit(building.SpawnPoint()->position(), team);
        ASSERT_NE(unit, nullptr);
        const Engine::Vector3 euler = unit->transform().eulerAngles();
        EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
        EXPECT_NEAR(euler.y, team == Team::Team2 ? 180.0f : 0.0f, 1e-3f);
        EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
        EXPECT_EQ(unit->Team(), team);
        ASSERT_FALSE(spawned.empty());
        EXPECT_EQ(spawned.back(), unit);
    }
}

TEST_F(UnitSpawnTest, AFreezeHoldsTheCountdown) {
    Building& building = PlaceNow();
    SpawnFrames(5);
    SpawnFrames(kPerSecond);  // 4 s left
    building.Freeze();
    EXPECT_TRUE(SpawnFrames(10 * kPerSecond).empty());
    EXPECT_FLOAT_EQ(SpawnOf(building).SpawnTimer(), 4.0f);
    building.Unfreeze();
    const std::vector<int> frames = SpawnFrames(5 * kPerSecond);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0], 4 * kPerSecond + 1);
}

TEST_F(UnitSpawnTest, APauseDuringAFreezeReleasesTheDueUnitRightAfterTheFreeze) {
    Building& building = PlaceNow();
    auto& match = StartMatch(false);
    SpawnFrames(5);
    building.Freeze();
    match.PauseGame();
    match.ContinueGameAfterPause();  // the building starts its producer again, still blocked
    EXPECT_TRUE(SpawnFrames(6 * kPerSecond).empty());
    EXPECT_LT(SpawnOf(building).SpawnTimer(), 0.0f);
    building.Unfreeze();
    EXPECT_EQ(SpawnFrames(1), std::vector<int>{1});
}

TEST_F(UnitSpawnTest, APausedMatchProducesNothing) {
    Building& building = PlaceNow();
    auto& match = StartMatch(false);
    match.PauseGame();
    EXPECT_TRUE(SpawnOf(building).Paused());
    EXPECT_TRUE(SpawnFrames(2 * kPerSecond).empty());
    match.ContinueGameAfterPause();
    EXPECT_EQ(SpawnFrames(5), std::vector<int>{5});
}

TEST_F(UnitSpawnTest, NothingBeforeTheBuildingIsReadyNorAfterItIsDestroyed) {
    Building& building = MakeBuilding(Team::Team1, {}, false);
    EXPECT_TRUE(SpawnFrames(2 * kPerSecond).empty());
    building.Behavior()->Place(Team::Team1);
    EXPECT_EQ(SpawnFrames(5), std::vector<int>{5});
    building.Destroy();
    EXPECT_FALSE(SpawnOf(building).BuildingReady());
    EXPECT_TRUE(SpawnFrames(2 * kPerSecond).empty());
}

TEST_F(UnitSpawnTest, ALevelWithoutAUnitProducesNothing) {
    config.levelUpgradesTree.Config.Unit = nullptr;
    Building& building = PlaceNow();
    EXPECT_EQ(SpawnOf(building).SpawnUnit({}, Team::Team1), nullptr);
    EXPECT_TRUE(SpawnFrames(2 * kPerSecond).empty());
}

}  // namespace
}  // namespace Torvane
