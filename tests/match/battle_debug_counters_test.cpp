/*
 * Checks that a component offers unit and building figures for both sides, and a projectile
 * figure, to the engine's debug counters. The test fills a small battle, runs a step and looks the
 * figures up by name, then disables, re-enables and destroys the component to see them go and come
 * back.
 */
#include "match/battle_debug_counters.h"

#include <gtest/gtest.h>

#include "engine/core/debug_counters.h"
#include "projectiles/affector_fixture.h"

namespace Torvane {
namespace {

class BattleDebugCountersTest : public Testing::AffectorFixture {
protected:
    // A missing name fails the test and gives -1, which equals none of the counts expected below.
    static std::int64_t Figure(const std::string& name) {
        for (const auto& [figure, value] : Engine::DebugCounters::Read())
            if (figure == name) return value;
        ADD_FAILURE() << "no figure " << name;
        return -1;
    }
};

TEST_F(BattleDebugCountersTest, OffersEachSidesUnitsAndBuildingsWhileItLives) {
    // Figures left from elsewhere would upset the later checks for an empty list and for exactly
    // five.
    Engine::DebugCounters::Clear();
    auto& counters = Engine::World::CreateGameObject("Counters").AddComponent<BattleDebugCounters>();
    MakeUnit(Team::Team1, {0, 0, 0});
    MakeUnit(Team::Team2, {5, 0, 0});
    MakeUnit(Team::Team2, {6, 0, 0});
    MakeBuilding(Team::Team2, {10, 0, 10});
    Step(1);
    EXPECT_EQ(Figure(BattleDebugCounters::kUnits1), unitManager->WestUnitsCount());
    EXPECT_EQ(Figure(BattleDebugCounters::kUnits1), 1);
    EXPECT_EQ(Figure(BattleDebugCounters::kUnits2), 2);
    EXPECT_EQ(Figure(BattleDebugCounters::kBuildings1), 0);
    EXPECT_EQ(Figure(BattleDebugCounters::kBuildings2), 1);
    EXPECT_EQ(Figure(BattleDebugCounters::kProjectiles), 0);

    counters.SetEnabled(false);
    EXPECT_TRUE(Engine::DebugCounters::Read().empty());
    counters.SetEnabled(true);
    EXPECT_EQ(Engine::DebugCounters::Read().size(), 5u);
    Engine::World::DestroyImmediate(&counters.gameObject());
    EXPECT_TRUE(Engine::DebugCounters::Read().empty());
}

}  // namespace
}  // namespace Torvane
