/*
 * Checks a building that stands in the scene from the start and sets itself up through
 * PrePlacedBuilding. Scene fills in the component's fields, the first Step lets it start, and the
 * results are read from the building and from the fixture's placed, spawned and upgraded records.
 */
#include "buildings/pre_placed_building.h"

#include <gtest/gtest.h>

#include "buildings/building_fixture.h"

namespace Torvane {
namespace {

class PrePlacedBuildingTest : public Testing::BuildingFixture {
protected:
    /// A building standing in the scene with a PrePlacedBuilding beside it; not started yet.
    PrePlacedBuilding& Scene(Team team, bool blockSpawn, bool upgrade) {
        // Nothing has been stepped when this returns, so a test can still change the fields before
        // the component acts on them.
        Engine::GameObject& object = Engine::World::Instantiate(*Engine::PrefabRegistry::Find(kBuildingPrefab));
        auto& pre = object.AddComponent<PrePlacedBuilding>();
        pre.team = team;
        pre.buildingConfig = &config;
        pre.blockSpawn = blockSpawn;
        pre.upgradeBuilding = upgrade;
        return pre;
    }
};

TEST_F(PrePlacedBuildingTest, InitialisesAndPlacesItselfBeforeItsFirstFrame) {
    PrePlacedBuilding& pre = Scene(Team::Team2, false, false);
    Step(1);
    Building* building = pre.Building();
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->Lvl(), 1);
    EXPECT_TRUE(building->Behavior()->IsPlaced());
    EXPECT_EQ(building->gameObject().layer(), 12);
    EXPECT_EQ(placed.size(), 1u);
    // 30 steps of 0.0625 make 1.875 seconds, in which one unit is produced.
    Step(30, 0.0625f);
    EXPECT_EQ(spawned.size(), 1u);
}

TEST_F(PrePlacedBuildingTest, ABlockedBuildingProducesNothing) {
    Scene(Team::Team2, true, false);
    // This is 12.5 seconds, far beyond the 1.875 in which an unblocked building produces a unit.
    Step(200, 0.0625f);
    EXPECT_TRUE(spawned.empty());
}

TEST_F(PrePlacedBuildingTest, AnUpgradedBuildingClimbsTheFirstBranchToTheTopAtTheEndOfTheFrame) {
    // Appended at the back, so the original branch keeps index 0.
    config.levelUpgradesTree.Nodes.push_back(Level(2, 999, 1, &soldier, 1, 1, 1, "Box"));  // a second branch
    PrePlacedBuilding& pre = Scene(Team::Team1, false, true);
    Step(1);
    Building& building = *pre.Building();
    EXPECT_EQ(building.Lvl(), 3);
    EXPECT_EQ(building.stats->MaxHp(), 300);
    // Two upgrades, from level 1 to 2 and from 2 to 3.
    EXPECT_EQ(upgraded.size(), 2u);
}

TEST_F(PrePlacedBuildingTest, WithoutAConfigurationItSaysSoAndPlacesNothing) {
    PrePlacedBuilding& pre = Scene(Team::Team2, false, false);
    pre.buildingConfig = nullptr;
    Engine::LogCapture log;
    Step(1);
    EXPECT_TRUE(log.HasError("buildingConfig"));
    EXPECT_TRUE(placed.empty());
}

}  // namespace
}  // namespace Torvane
