/*
 * Checks the count of buildings kept for each side and the event that refreshes the user's label.
 * Adding is the caller's task, so the tests call AddBuilding themselves even for real buildings,
 * whereas a destroyed or sold building counts itself off.
 */
#include "buildings/buildings_limit_manager.h"

#include <gtest/gtest.h>

#include "buildings/building_fixture.h"

namespace Torvane {
namespace {

class BuildingsLimitManagerTest : public Testing::BuildingFixture {
protected:
    void CountLabelUpdates() {
        limits->UserUpdateLabel.Subscribe(Engine::Delegate<void()>([this] { ++labelUpdates; }));
    }
    int labelUpdates = 0;
};

TEST_F(BuildingsLimitManagerTest, StartsAtZeroForBothSidesAndRegistersInTheBattle) {
    EXPECT_EQ(Registry().GetManager<BuildingsLimitManager>(), limits);
    EXPECT_EQ(limits->BuildingsCount(Team::Team1), 0);
    EXPECT_EQ(limits->BuildingsCount(Team::Team2), 0);
    EXPECT_EQ(limits->BuildingLimitConfig().MaxBuildingsPerTeam(), 3);
}

// The event does not treat the sides alike: adding raises it for the user only, deleting raises it
// for both. Three additions thus give one update, and the two deletions one more each.
TEST_F(BuildingsLimitManagerTest, TheLabelFollowsUserPlacementsAndEveryDestruction) {
    CountLabelUpdates();
    limits->AddBuilding(Team::Team1);
    limits->AddBuilding(Team::Team2);
    limits->AddBuilding(Team::Team2);
    EXPECT_EQ(labelUpdates, 1);
    limits->DeleteBuilding(Team::Team2);
    EXPECT_EQ(labelUpdates, 2);
    limits->DeleteBuilding(Team::Team1);
    EXPECT_EQ(labelUpdates, 3);
    EXPECT_EQ(limits->BuildingsCount(Team::Team1), 0);
    EXPECT_EQ(limits->BuildingsCount(Team::Team2), 1);
}

TEST_F(BuildingsLimitManagerTest, ADeleteAtZeroIsIgnored) {
    CountLabelUpdates();
    limits->DeleteBuilding(Team::Team1);
    // This value is neither of the two sides, and it is ignored as quietly as a delete at zero.
    limits->DeleteBuilding(static_cast<Team>(0));
    EXPECT_EQ(limits->BuildingsCount(Team::Team1), 0);
    EXPECT_EQ(labelUpdates, 0);
}

// The configured limit is 3, yet five additions are accepted and the answer stays true for the
// user.
TEST_F(BuildingsLimitManagerTest, TheUserMayBuildBeyondTheLimit) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(limits->CanBuild(Team::Team1));
        limits->AddBuilding(Team::Team1);
    }
    EXPECT_EQ(limits->BuildingsCount(Team::Team1), 5);
    EXPECT_TRUE(limits->CanBuild(Team::Team1));
}

TEST_F(BuildingsLimitManagerTest, ADestroyedBuildingCountsOffItsLayersSide) {
    Building& mine = MakeBuilding(Team::Team1);
    Building& theirs = MakeBuilding(Team::Team2, {10, 0, 0});
    limits->AddBuilding(Team::Team1);
    limits->AddBuilding(Team::Team2);
    CountLabelUpdates();
    theirs.Destroy();
    EXPECT_EQ(limits->BuildingsCount(Team::Team2), 0);
    // The update comes once per building lost, whether by destruction or by sale.
    EXPECT_EQ(labelUpdates, 1);
    mine.SellBuilding();
    EXPECT_EQ(limits->BuildingsCount(Team::Team1), 0);
    EXPECT_EQ(labelUpdates, 2);
}

}  // namespace
}  // namespace Torvane

namespace Torvane {
namespace {

TEST_F(BuildingsLimitManagerTest, ABuildingLostInTheFrameItWasPlacedIsCountedOff) {
    // The building is created and placed by hand, so that no frame runs before the fatal hit. Its
    // count-off must therefore be ready by the time Place returns.
    Building* building = config.CreateAs<Building>();
    ASSERT_NE(building, nullptr);
    building->Behavior()->Place(Team::Team2);
    limits->AddBuilding(Team::Team2);
    TargetOf(*building).TakeDamage(1000.0f);  // before the building's first frame
    EXPECT_EQ(limits->BuildingsCount(Team::Team2), 0);
}

}  // namespace
}  // namespace Torvane
