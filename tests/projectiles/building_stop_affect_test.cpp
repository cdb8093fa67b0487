/*
 * Checks the freeze that stops a building's production or a castle's shooting, deals damage at a
 * fixed interval and then removes itself. Cold makes an affector with no target; FreezeBuilding
 * and FreezeCastle fill in the target and then call Execute, in that order, so that the freeze
 * starts with its target known. Tests that watch a freeze end hold it by Engine::Ref, because the
 * object is destroyed when its time is up or a newer freeze takes its place.
 */
#include "projectiles/building_stop_affect.h"

#include <gtest/gtest.h>

#include "buildings/building.h"
#include "buildings/building_stats.h"
#include "buildings/castle.h"
#include "buildings/damageable_building.h"
#include "engine/animation/particle_system.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "projectiles/affector_fixture.h"

namespace Torvane {
namespace {

using Engine::Vector3;

class BuildingStopAffectTest : public Testing::AffectorFixture {
protected:
    // Makes the affector without executing it. The second particle entry is null, so each freeze
    // also has to cope with an empty one.
    BuildingStopAffect& Cold(float seconds, float damage = 10.0f, float delay = 1.0f) {
        Engine::GameObject& object = Engine::World::CreateGameObject("Cold");
        auto& affect = object.AddComponent<BuildingStopAffect>();
        affect.Duration = seconds;
        affect.Damage = damage;
        affect.DamageDelay = delay;
        affect.particles = {&object.AddComponent<Engine::ParticleSystem>(), nullptr};
        return affect;
    }

    BuildingStopAffect& FreezeBuilding(Building& building, float seconds, float damage = 10.0f, float delay = 1.0f) {
        BuildingStopAffect& affect = Cold(seconds, damage, delay);
        // The target is given twice: as the building whose production stops, and as the damageable
        // that takes the hits.
        affect.Building = building;
        affect.BuildingDamageable = Engine::Ref<IDamageable>(&TargetOf(building));
        affect.Execute();
        return affect;
    }

    BuildingStopAffect& FreezeCastle(Castle& castle, float seconds, float damage = 10.0f, float delay = 1.0f) {
        BuildingStopAffect& affect = Cold(seconds, damage, delay);
        affect.Castle = castle;
        // A castle is its own damageable, so it is passed directly instead of through TargetOf.
        affect.BuildingDamageable = Engine::Ref<IDamageable>(&castle);
        affect.Execute();
        return affect;
    }

    static int HpOf(Building& building) { return building.stats->Hp(); }
};

TEST_F(BuildingStopAffectTest, StopsProductionTakesDamageEveryDelayAndThawsAtTheEnd) {
    Building& building = MakeBuilding(Team::Team2, {20, 0, 0});
    // Hits fall at 1, 2 and 3 seconds, taking 100 down to 70, and the freeze ends at 3.5, before a
    // fourth. The checks come at about 0.9, 1.1, 3.1 and 3.6 seconds, and once more 2 seconds
    // later to show that the damage has stopped.
    Engine::Ref<BuildingStopAffect> affect(FreezeBuilding(building, 3.5f, 10.0f, 1.0f));
    EXPECT_TRUE(building.SpawnBlocked());
    EXPECT_EQ(building.AffectorCount(), 1u);
    Run(0.9f);
    EXPECT_EQ(HpOf(building), 100);  // the first hit comes after one delay
    Run(0.2f);
    EXPECT_EQ(HpOf(building), 90);
    Run(2.0f);
    EXPECT_EQ(HpOf(building), 70);
    EXPECT_TRUE(building.SpawnBlocked());
    Run(0.5f);
    EXPECT_FALSE(building.SpawnBlocked());
    EXPECT_FALSE(affect.IsAlive());
    EXPECT_EQ(building.AffectorCount(), 0u);
    Run(2.0f);
    EXPECT_EQ(HpOf(building), 70);
}

TEST_F(BuildingStopAffectTest, ASecondColdBoltReplacesTheFirstAndDecidesWhenTheBuildingThaws) {
    Building& building = MakeBuilding(Team::Team2, {20, 0, 0});
    // At one hit of 10 each half second, the first second costs 20 and leaves 80.
    Engine::Ref<BuildingStopAffect> first(FreezeBuilding(building, 2.0f, 10.0f, 0.5f));
    Run(1.0f);
    ASSERT_EQ(HpOf(building), 80);
    // The new freeze starts at 1 second and runs to about 4. Its single hit of 1 by the next check
    // gives 79; had the first gone on as well, the building would have lost more.
    Engine::Ref<BuildingStopAffect> second(FreezeBuilding(building, 3.0f, 1.0f, 1.0f));
    Step(1);
    EXPECT_FALSE(first.IsAlive());
    EXPECT_EQ(building.AffectorCount(), 1u);
    Run(1.5f);  // past the end of the first freeze
    EXPECT_TRUE(building.SpawnBlocked());
    EXPECT_EQ(HpOf(building), 79);  // only the second one hits now
    Run(1.6f);
    EXPECT_FALSE(building.SpawnBlocked());
    EXPECT_FALSE(second.IsAlive());
}

TEST_F(BuildingStopAffectTest, TheBuildingsDestructionEndsTheFreeze) {
    Building& building = MakeBuilding(Team::Team2, {20, 0, 0});
    Engine::Ref<BuildingStopAffect> affect(FreezeBuilding(building, 5.0f, 10.0f, 1.0f));
    Run(1.1f);
    ASSERT_EQ(HpOf(building), 90);
    building.Destroy();
    Step(1);
    EXPECT_FALSE(affect.IsAlive());
    Run(2.0f);
    // Still at 90, so no hit lands after the building was destroyed.
    EXPECT_EQ(HpOf(building), 90);
}

TEST_F(BuildingStopAffectTest, AFrozenBuildingThatIsDestroyedByTheDamageEndsTheFreezeOnce) {
    Building& building = MakeBuilding(Team::Team2, {20, 0, 0});
    // The first hit leaves 40 and the second, at 1 second, destroys the building. The freeze is
    // thus ended from within its own damage, and the destruction must still be recorded once.
    Engine::Ref<BuildingStopAffect> affect(FreezeBuilding(building, 5.0f, 60.0f, 0.5f));
    Run(1.1f);
    EXPECT_FALSE(building.IsStanding());
    EXPECT_FALSE(affect.IsAlive());
    EXPECT_EQ(destroyed.size(), 1u);
}

TEST_F(BuildingStopAffectTest, ACastleStopsShootingWhileFrozen) {
    Castle& castle = MakeCastle();
    Engine::Ref<BuildingStopAffect> affect(FreezeCastle(castle, 2.0f, 25.0f, 1.0f));
    EXPECT_FALSE(castle.CanAttack());
    Run(1.1f);
    // One hit by now: 500 - 25 = 475. A second later the 2-second freeze is over and the castle
    // may attack again.
    EXPECT_FLOAT_EQ(castle.HP(), 475.0f);
    Run(1.0f);
    EXPECT_TRUE(castle.CanAttack());
    EXPECT_FALSE(affect.IsAlive());
}

TEST_F(BuildingStopAffectTest, ASecondColdBoltOnACastleKeepsItFrozenUntilTheSecondEnds) {
    Castle& castle = MakeCastle();
    // Damage is zero, so this test is about the blocking alone. The first freeze would end at 2
    // seconds, the check comes at about 2.5, and the second ends at about 4.
    Engine::Ref<BuildingStopAffect> first(FreezeCastle(castle, 2.0f, 0.0f, 1.0f));
    Run(1.0f);
    Engine::Ref<BuildingStopAffect> second(FreezeCastle(castle, 3.0f, 0.0f, 1.0f));
    Step(1);
    EXPECT_FALSE(first.IsAlive());
    Run(1.5f);  // the first would have ended here
    EXPECT_FALSE(castle.CanAttack());
    Run(1.6f);
    EXPECT_TRUE(castle.CanAttack());
    EXPECT_FALSE(second.IsAlive());
}

TEST_F(BuildingStopAffectTest, FreezesOfDifferentCastlesAreIndependent) {
    Castle& east = MakeCastle(Team::Team2, {40, 0, 0});
    Castle& west = MakeCastle(Team::Team1, {-40, 0, 0});
    Engine::Ref<BuildingStopAffect> first(FreezeCastle(east, 2.0f, 0.0f, 1.0f));
    // Replacing an older freeze must go by target: this one is on another castle, so the first has
    // to live on.
    FreezeCastle(west, 2.0f, 0.0f, 1.0f);
    Step(1);
    EXPECT_TRUE(first.IsAlive());
    EXPECT_FALSE(east.CanAttack());
    EXPECT_FALSE(west.CanAttack());
}

TEST_F(BuildingStopAffectTest, TheFrostEffectStopsInPlaceAfterThreeSeconds) {
    Building& building = MakeBuilding(Team::Team2, {20, 0, 0});
    // Ten seconds outlast the test and the three hits by then leave the building at 70, so the
    // plain reference stays valid.
    BuildingStopAffect& affect = FreezeBuilding(building, 10.0f);
    Engine::ParticleSystem* frost = affect.GetComponent<Engine::ParticleSystem>();
    Run(2.9f);
    EXPECT_FALSE(frost->isPaused());
    Run(0.2f);
    EXPECT_TRUE(frost->isPaused());
}

TEST_F(BuildingStopAffectTest, APausedMatchNeitherThawsNorHurts) {
    Building& building = MakeBuilding(Team::Team2, {20, 0, 0});
    Engine::Ref<BuildingStopAffect> affect(FreezeBuilding(building, 2.0f, 10.0f, 1.0f));
    Run(0.5f);
    match->PauseGame();
    // Longer than the whole freeze, yet no hit falls. Afterwards 0.5 + 0.6 = 1.1 seconds of play
    // bring the first hit, and one more second passes the end at 2.
    Run(5.0f);
    EXPECT_EQ(HpOf(building), 100);
    EXPECT_TRUE(affect.IsAlive());
    match->ContinueGameAfterPause();
    Run(0.6f);
    EXPECT_EQ(HpOf(building), 90);
    Run(1.0f);
    EXPECT_FALSE(affect.IsAlive());
    EXPECT_FALSE(building.SpawnBlocked());
}

TEST_F(BuildingStopAffectTest, WithoutATargetOnlyTheClocksRun) {
    Engine::Ref<BuildingStopAffect> affect(Cold(1.0f));
    // With neither building nor castle set, Execute must still start the clock that removes the
    // affector after 1 second.
    affect->Execute();
    Run(1.1f);
    EXPECT_FALSE(affect.IsAlive());
}

}  // namespace
}  // namespace Torvane
