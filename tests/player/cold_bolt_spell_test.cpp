/*
 * Casts the bolt at chosen points and follows the freeze it leaves on a building or castle. A
 * successful cast creates one stop affect at the target, which blocks its spawning or attacking
 * and deals damage until it runs out. A cast without a target in reach returns false and leaves
 * the spell ready.
 */
#include "player/cold_bolt_spell.h"

#include <gtest/gtest.h>

#include "buildings/building.h"
#include "buildings/building_stats.h"
#include "buildings/castle.h"
#include "player/spell_fixture.h"
#include "projectiles/building_stop_affect.h"

namespace Torvane {
namespace {

using Engine::Vector3;

class ColdBoltSpellTest : public Testing::SpellFixture {
protected:
    static std::vector<BuildingStopAffect*> Freezes() {
        return Engine::World::FindObjectsOfType<BuildingStopAffect>(false);
    }
};

TEST_F(ColdBoltSpellTest, OverEmptyGroundItPlaysItsSoundButIsNotCast) {
    Building& own = MakeBuilding(Team::Team1, {0, 0, 0});
    Spells::ColdBoltSpell& bolt = ColdBolt();
    EXPECT_FALSE(bolt.TryCast({1, 0, 0}, Team::Team2));  // only the user's own building is near
    EXPECT_TRUE(Playing(AudioName::IceSound));
    EXPECT_TRUE(bolt.Ready());
    EXPECT_TRUE(Freezes().empty());
    EXPECT_FALSE(own.SpawnBlocked());
}

// The cast point is 2 units from one building and 3 from the other, so the nearer one must win,
// and only one is frozen.
TEST_F(ColdBoltSpellTest, FreezesTheNearestEnemyBuildingWithinTheRadiusUntilItsDurationEnds) {
    Building& near = MakeBuilding(Team::Team2, {20, 0, 0});
    Building& far = MakeBuilding(Team::Team2, {25, 0, 0});
    Spells::ColdBoltSpell& bolt = ColdBolt();
    ASSERT_TRUE(bolt.TryCast({22, 0, 0}, Team::Team2));
    EXPECT_FALSE(bolt.Ready());
    ASSERT_EQ(Freezes().size(), 1u);
    EXPECT_EQ(Freezes()[0]->transform().position().x, 20.0f);
    EXPECT_TRUE(near.SpawnBlocked());
    EXPECT_FALSE(far.SpawnBlocked());
    Run(1.1f);
    EXPECT_EQ(near.stats->Hp(), 80);
    // Together with the 1.1 s before, 3.1 s have passed, just beyond the duration.
    Run(2.0f);  // the freeze lasts 3 s
    EXPECT_FALSE(near.SpawnBlocked());
    EXPECT_TRUE(Freezes().empty());
}

// Both castles stand exactly 2 units from the cast point, so distance cannot decide between them;
// only the side does.
TEST_F(ColdBoltSpellTest, FreezesTheEnemyCastleAndAlwaysAimsAtTheComputersSide) {
    Castle& castle = MakeCastle(Team::Team2, {40, 0, 0});
    Castle& own = MakeCastle(Team::Team1, {44, 0, 0});
    // As the castle's announcement does in a match.
    unitManager->AddBuilding(castle);
    // Castles are registered by hand, so both are known to the unit manager as possible targets
    // before the cast.
    unitManager->AddBuilding(own);
    Step(1);
    const float hp = castle.HP();
    // The side asked for is not used: the computer's castle is frozen.
    ASSERT_TRUE(ColdBolt().TryCast({42, 0, 0}, Team::Team1));
    EXPECT_FALSE(castle.CanAttack());
    EXPECT_TRUE(own.CanAttack());
    Run(1.1f);
    EXPECT_FLOAT_EQ(castle.HP(), hp - 20.0f);
    Run(2.0f);
    EXPECT_TRUE(castle.CanAttack());
}

// The point is 4.5 units from the building, which is out of reach, and the failed cast does not
// use up the spell.
TEST_F(ColdBoltSpellTest, ABuildingFartherThanTheRadiusIsNotFrozen) {
    Building& building = MakeBuilding(Team::Team2, {20, 0, 0});
    EXPECT_FALSE(ColdBolt().TryCast({24.5f, 0, 0}, Team::Team2));
    EXPECT_FALSE(building.SpawnBlocked());
    EXPECT_TRUE(ColdBolt().Ready());
}

}  // namespace
}  // namespace Torvane
