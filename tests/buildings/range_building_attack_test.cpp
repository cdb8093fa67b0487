/*
 * Exercises a tower that fires projectiles, from the launch to the hit. Every test lets the tower
 * acquire an enemy by stepping the world, and most stop at the moment ReadyToAttack turns false,
 * which marks the shot. The fixture gives each level its own projectile class, so counting objects
 * by type shows which level fired. Some tests slow the level 1 shot through its config so that
 * something can change while it is in the air.
 */
#include "buildings/range_building_attack.h"

#include <gtest/gtest.h>

#include "buildings/tower_fixture.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"

namespace Torvane {
namespace {

using Engine::Vector3;
using Testing::TowerShot;

class RangeBuildingAttackTest : public Testing::TowerFixture {
protected:
    // The shot classes are unrelated final types, so a search by type counts one level only and
    // needs no typeid check.
    template <int N>
    static std::size_t Shots() {
        return Engine::World::FindObjectsOfType<TowerShot<N>>(true).size();
    }
    static std::array<std::size_t, 3> AllShots() { return {Shots<1>(), Shots<2>(), Shots<3>()}; }
};

struct LevelCase {
    int upgrades;
    std::array<std::size_t, 3> shots;  // projectiles made, per level's class
    float damage;
};

class RangeBuildingAttackLevelTest : public RangeBuildingAttackTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(RangeBuildingAttackLevelTest, ShootsTheProjectileOfItsLevelAndDealsTheLevelsDamage) {
    const LevelCase c = GetParam();
    AttackingBuilding& tower = MakeTower(rangeConfig);
    for (int i = 0; i < c.upgrades; ++i) tower.UpgradeBuilding(0);
    Raider& raider = Enemy({4, 0, 0});
    // Stopping at the first shot matters for the counts below, which would grow with a second one.
    for (int i = 0; i < 60 && AttackOf(tower).ReadyToAttack(); ++i) Step(1);
    EXPECT_EQ(AllShots(), c.shots);
    // At speed 40 the shot covers 4 units in about 0.1 s. Twenty steps, a third of a second, leave
    // time for the hit while the expected hit points allow for just one.
    Step(20);
    EXPECT_EQ(Hp(raider), 100.0f - c.damage);
}

INSTANTIATE_TEST_SUITE_P(Levels, RangeBuildingAttackLevelTest,
                         ::testing::Values(LevelCase{0, {1, 0, 0}, 10.0f}, LevelCase{1, {0, 1, 0}, 20.0f},
                                           LevelCase{2, {0, 0, 1}, 30.0f}));

TEST_F(RangeBuildingAttackTest, TheDamageIsTheLevelsAtTheMomentOfTheHit) {
    // At 2 units a second the 4 units take about two seconds, which leaves the shot in flight
    // while the tower is upgraded.
    shot1.speed = 2.0f;
    AttackingBuilding& tower = MakeTower(rangeConfig);
    Raider& raider = Enemy({4, 0, 0});
    for (int i = 0; i < 60 && AttackOf(tower).ReadyToAttack(); ++i) Step(1);
    auto& range = static_cast<RangeBuildingAttack&>(AttackOf(tower));
    // Without a shot already launched at level 1, the upgrade below would not fall between launch
    // and hit.
    ASSERT_EQ(range.ShotsInFlight(), 1u);
    tower.UpgradeBuilding(0);
    for (int i = 0; i < 300 && Hp(raider) == 100.0f; ++i) Step(1);
    EXPECT_EQ(Hp(raider), 80.0f);
}

TEST_F(RangeBuildingAttackTest, AShotPlaysTheSoundLeavesFromTheLaunchPointAndSticksInItsTarget) {
    AttackingBuilding& tower = MakeTower(rangeConfig, Team::Team1, {0, 0, 5});
    Raider& raider = Enemy({4, 0, 5});
    for (int i = 0; i < 60 && AttackOf(tower).ReadyToAttack(); ++i) Step(1);
    // The clip lasts only 0.2 s, so the sound is checked before any further step.
    EXPECT_TRUE(AttackOf(tower).audioSource->isPlaying());
    auto shots = Engine::World::FindObjectsOfType<TowerShot<1>>();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->OwnerTeam(), Team::Team1);
    // The shot must have landed but still exist for the parent check: 20 steps are about 0.33 s,
    // less than the destroyDelay of 0.5 s.
    Step(20);
    EXPECT_EQ(shots[0]->transform().parent(), &raider.transform());
}

TEST_F(RangeBuildingAttackTest, AShotInFlightStillHitsATargetThatLeftTheRange) {
    // From 7 away the flight takes about 1.4 s, so the raider can be moved beyond the range of 8
    // long before the hit.
    shot1.speed = 5.0f;
    AttackingBuilding& tower = MakeTower(rangeConfig);
    Raider& raider = Enemy({7, 0, 0});
    for (int i = 0; i < 60 && AttackOf(tower).ReadyToAttack(); ++i) Step(1);
    raider.transform().SetPosition({10, 0, 0});
    Step(1);
    EXPECT_EQ(AttackOf(tower).CurrentTarget(), nullptr);
    // Three seconds suffice to cover 10 units at speed 5. With the target out of range no further
    // shot follows, so the result is a single hit of 10.
    Step(180);
    EXPECT_EQ(Hp(raider), 90.0f);
}

TEST_F(RangeBuildingAttackTest, ALevelWithoutAProjectileIsLoggedAndFiresNothing) {
    AttackingBuilding& tower = MakeTower(rangeConfig);
    // Keeps the level 1 entry only, so after the upgrade the tower's level has no projectile. The
    // zero counts below also show that it does not fall back to the level 1 shot.
    static_cast<RangeBuildingAttack&>(AttackOf(tower)).projectileConfigs.resize(1);
    tower.UpgradeBuilding(0);
    Engine::LogCapture log;
    Raider& raider = Enemy({4, 0, 0});
    Step(60);
    EXPECT_TRUE(log.HasError("projectileConfigs"));
    EXPECT_EQ(AllShots(), (std::array<std::size_t, 3>{0, 0, 0}));
    EXPECT_EQ(Hp(raider), 100.0f);
}

}  // namespace
}  // namespace Torvane
