/*
 * Checks that the unit manager's target lists follow buildings as they are placed and destroyed.
 * The manager is created in SetUp, before a test makes its first building, so it is there when the
 * placement happens. Counts and nearest-target queries must then agree.
 */
#include <gtest/gtest.h>

#include "buildings/building.h"
#include "buildings/building_fixture.h"
#include "engine/core/world.h"
#include "buildings/unit_manager.h"

namespace Torvane {
namespace {

// Placed buildings become targets of the other side; destroyed ones stop being targets.
class BuildingTargetsTest : public Testing::BuildingFixture {
protected:
    void SetUp() override {
        BuildingFixture::SetUp();
        registry = &Engine::World::CreateGameObject("UnitManager").AddComponent<UnitManager>();
    }
    UnitManager* registry = nullptr;
};

TEST_F(BuildingTargetsTest, PlacementListsTheBuildingAndDestructionDropsIt) {
    Building& east = MakeBuilding(Team::Team2, {10.0f, 0.0f, 0.0f});
    Building& west = MakeBuilding(Team::Team1, {-10.0f, 0.0f, 0.0f});
    EXPECT_EQ(registry->EastBuildingsCount(), 1);
    EXPECT_EQ(registry->WestBuildingsCount(), 1);
    // The team passed is the side looking for a target, so Team1 is given the Team2 building.
    EXPECT_EQ(registry->GetClossestBuilding({0, 0, 0}, 50.0f, Team::Team1), east.Damageable());
    EXPECT_EQ(registry->GetClossestBuilding({0, 0, 0}, 50.0f, Team::Team2), west.Damageable());

    east.Destroy();
    // No frame runs after Destroy: the building leaves the list at once.
    EXPECT_EQ(registry->EastBuildingsCount(), 0);
    EXPECT_EQ(registry->GetClossestBuilding({0, 0, 0}, 50.0f, Team::Team1), nullptr);
    EXPECT_EQ(registry->WestBuildingsCount(), 1);
}

}  // namespace
}  // namespace Torvane
