/*
 * Checks that a build point keeps its taken flag apart from its building: setting a building takes
 * the point, setting null frees it while the old building stays readable, and a building whose
 * object has gone reads as null.
 */
#include "ai/bot_build_point.h"

#include <gtest/gtest.h>

#include "buildings/building_fixture.h"

namespace Torvane {
namespace {

class BotBuildPointTest : public Testing::BuildingFixture {};

TEST_F(BotBuildPointTest, ABuildingTakesThePointAndFreeingKeepsTheOldBuilding) {
    auto& point = Engine::World::CreateGameObject("Point").AddComponent<BotBuildPoint>();
    EXPECT_FALSE(point.WasTaken());
    EXPECT_EQ(point.CurrentBuilding(), nullptr);

    Building& building = MakeBuilding(Torvane::Team::Team2);
    point.SetCurrentBuilding(&building);
    EXPECT_TRUE(point.WasTaken());
    EXPECT_EQ(point.CurrentBuilding(), &building);

    point.SetCurrentBuilding(nullptr);
    EXPECT_FALSE(point.WasTaken());
    EXPECT_EQ(point.CurrentBuilding(), &building);

    // This takes the point without passing a building, so WasTaken alone does not tell that
    // CurrentBuilding is standing there.
    point.SetTaken();
    EXPECT_TRUE(point.WasTaken());
}

TEST_F(BotBuildPointTest, AGoneBuildingReadsAsNone) {
    auto& point = Engine::World::CreateGameObject("Point").AddComponent<BotBuildPoint>();
    Building& building = MakeBuilding(Torvane::Team::Team2);
    point.SetCurrentBuilding(&building);
    building.Destroy();
    // 400 steps of 0.02 s give the destroyed building 8 seconds to leave the world.
    Step(400, 0.02f);  // the sinking ends and the object goes
    EXPECT_EQ(point.CurrentBuilding(), nullptr);
    EXPECT_TRUE(point.WasTaken());  // only the owner frees a point
}

}  // namespace
}  // namespace Torvane
