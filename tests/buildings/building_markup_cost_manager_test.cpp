/*
 * Checks that the markup manager sorts placed buildings by side and charges neither side extra. It
 * is created after the fixture and before the first building, since it learns of buildings as they
 * are placed. Team1 is the west side and Team2 the east.
 */
#include "buildings/building_markup_cost_manager.h"

#include <gtest/gtest.h>

#include "buildings/building_fixture.h"

namespace Torvane {
namespace {

class BuildingMarkupCostManagerTest : public Testing::BuildingFixture {
protected:
    void SetUp() override {
        BuildingFixture::SetUp();
        manager = &Engine::World::CreateGameObject("Markup").AddComponent<BuildingMarkupCostManager>();
    }
    BuildingMarkupCostManager* manager = nullptr;
};

TEST_F(BuildingMarkupCostManagerTest, NeitherSidePaysAMarkUp) {
    EXPECT_EQ(BuildingMarkupCostManager::Instance(), manager);
    EXPECT_EQ(manager->WestMarkupCost(), 0);
    EXPECT_EQ(manager->EastMarkupCost(), 0);
    MakeBuilding(Team::Team1);
    // A building now stands on the west side, and the mark-up still has not risen.
    EXPECT_EQ(manager->WestMarkupCost(), 0);
}

TEST_F(BuildingMarkupCostManagerTest, PlacedBuildingsAreListedBySide) {
    Building& a = MakeBuilding(Team::Team1, {0, 0, 0});
    Building& b = MakeBuilding(Team::Team2, {10, 0, 0});
    Building& c = MakeBuilding(Team::Team1, {20, 0, 0});
    MakeBuilding(Team::Team1, {30, 0, 0}, false);  // still in the cursor
    ASSERT_EQ(manager->WestBuildings().size(), 2u);
    // Within a side the order of placement is kept, with the other side's building in between
    // leaving no gap.
    EXPECT_EQ(manager->WestBuildings()[0].Get(), &a);
    EXPECT_EQ(manager->WestBuildings()[1].Get(), &c);
    ASSERT_EQ(manager->EastBuildings().size(), 1u);
    EXPECT_EQ(manager->EastBuildings()[0].Get(), &b);
}

TEST_F(BuildingMarkupCostManagerTest, ADestroyedManagerIsNoLongerTheInstanceNorListens) {
    Engine::World::DestroyImmediate(&manager->gameObject());
    EXPECT_EQ(BuildingMarkupCostManager::Instance(), nullptr);
    // Placing a building publishes the event again. A subscription left behind would call into the
    // destroyed manager, so getting through this line is the test.
    MakeBuilding(Team::Team1);
}

}  // namespace
}  // namespace Torvane
