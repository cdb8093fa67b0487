/*
 * Checks which targets a tower's attack picks and when it fires. Watch makes the tower's attacks
 * show up in the attacks list, Enemy adds units at chosen distances, and Step advances the search
 * and the reload. The first tests cover range, nearest choice and keeping or dropping a target;
 * the later ones measure the reload, across levels and while paused. The timing tests first step
 * to the opening attack and count frames from there, since the search takes a varying number of
 * frames to find a target.
 */
#include "buildings/building_attack.h"

#include <gtest/gtest.h>

#include "buildings/tower_fixture.h"
#include "units/damageable_double.h"
#include "engine/core/time.h"

namespace Torvane {
namespace {

using Engine::Vector3;

class BuildingAttackTest : public Testing::TowerFixture {};

// One distance along x from the tower at the origin, and whether a unit there is attacked.
struct RangeCase {
    float distance;
    bool attacked;
};

class BuildingAttackRangeTest : public BuildingAttackTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(BuildingAttackRangeTest, AttacksAUnitWithinTheConfiguredRangeBoundaryIncluded) {
    const RangeCase c = GetParam();
    AttackingBuilding& tower = MakeTower(rangeConfig);
    Watch(tower);
    Raider& raider = Enemy({c.distance, 0, 0});
    Step(30);
    if (c.attacked) {
        ASSERT_FALSE(attacks.empty());
        EXPECT_EQ(attacks[0], &DamageOf(raider));
    } else {
        EXPECT_TRUE(attacks.empty());
    }
}

// 8.0 and 8.01 bracket the boundary: a unit exactly at the range is attacked, one just past it is
// not.
INSTANTIATE_TEST_SUITE_P(Distances, BuildingAttackRangeTest,
                         ::testing::Values(RangeCase{3.0f, true}, RangeCase{8.0f, true}, RangeCase{8.01f, false},
                                           RangeCase{20.0f, false}));

TEST_F(BuildingAttackTest, ChoosesTheNearestEnemyUnitAirUnitsIncludedNeverItsOwnSide) {
    AttackingBuilding& tower = MakeTower(rangeConfig);
    Watch(tower);
    // The unit of the tower's own team is the nearest of the three, so a search that ignored teams
    // would pick it. Of the two enemies the flyer at 4 beats the ground unit at 6.
    Enemy({1, 0, 0}, Team::Team1);
    Enemy({6, 0, 0});
    Raider& flyer = Enemy({4, 0, 0}, Team::Team2, true);
    Step(30);
    ASSERT_FALSE(attacks.empty());
    EXPECT_EQ(attacks[0], &DamageOf(flyer));
}

TEST_F(BuildingAttackTest, NeverAttacksBuildingsOrCastles) {
    AttackingBuilding& tower = MakeTower(rangeConfig);
    Watch(tower);
    for (TargetType type : {TargetType::Building, TargetType::Castle}) {
        auto& structure = Engine::World::CreateGameObject("Structure").AddComponent<Testing::DamageableDouble>();
        structure.type = type;
        structure.transform().SetPosition({3, 0, 0});
        units->AddBuilding(structure);
    }
    Step(60);
    EXPECT_TRUE(attacks.empty());
}

TEST_F(BuildingAttackTest, KeepsItsTargetWhileANearerOneComesAlong) {
    AttackingBuilding& tower = MakeTower(rangeConfig);
    Watch(tower);
    Raider& first = Enemy({7, 0, 0});
    Step(30);
    // This unit at 2 is closer than the current target at 7, yet a target that is still valid is
    // not exchanged.
    Enemy({2, 0, 0});
    Step(90);
    EXPECT_EQ(AttackOf(tower).CurrentTarget(), &DamageOf(first));
    for (IDamageable* target : attacks) EXPECT_EQ(target, &DamageOf(first));
}

TEST_F(BuildingAttackTest, ADeadOrDepartedTargetIsDroppedAndReplacedBySearch) {
    AttackingBuilding& tower = MakeTower(rangeConfig);
    Raider& first = Enemy({3, 0, 0});
    Raider& second = Enemy({6, 0, 0});
    Step(20);
    ASSERT_EQ(AttackOf(tower).CurrentTarget(), &DamageOf(first));
    first.transform().SetPosition({30, 0, 0});
    // One frame is enough to drop a target that is out of range; the replacement comes from a
    // later search, hence the ten further frames below.
    Step(1);
    EXPECT_EQ(AttackOf(tower).CurrentTarget(), nullptr);
    Step(10);
    EXPECT_EQ(AttackOf(tower).CurrentTarget(), &DamageOf(second));
    second.Kill(false);
    Step(1);
    EXPECT_EQ(AttackOf(tower).CurrentTarget(), nullptr);
}

// The number of upgrades bought and the delay that the resulting level must use, in seconds.
struct ReloadCase {
    int upgrades;
    float attackDelay;
};

class BuildingAttackReloadTest : public BuildingAttackTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(BuildingAttackReloadTest, AttacksOncePerAttackDelayOfTheCurrentLevel) {
    const ReloadCase c = GetParam();
    // 1/64 is exact in binary, so adding up steps gives no rounding error: 1.0 s is 64 frames, 0.5
    // s is 32 and 0.25 s is 16.
    constexpr float kStep = 1.0f / 64.0f;  // the delays are whole numbers of steps
    AttackingBuilding& tower = MakeTower(rangeConfig);
    for (int i = 0; i < c.upgrades; ++i) tower.UpgradeBuilding(0);
    Watch(tower);
    Enemy({3, 0, 0});
    // Steps singly so that the loop stops on the very frame of the first attack. The limit of 120
    // ends it if no attack comes, and the assertion then fails.
    for (int i = 0; i < 120 && attacks.empty(); ++i) Step(1, kStep);
    ASSERT_EQ(attacks.size(), 1u);
    // The reload counts the attack's own frame, and the attack follows in the frame after
    // the reload ends.
    const int frames = static_cast<int>(c.attackDelay / kStep);
    Step(frames, kStep);
    EXPECT_EQ(attacks.size(), 1u);
    Step(1, kStep);
    EXPECT_EQ(attacks.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Levels, BuildingAttackReloadTest,
                         ::testing::Values(ReloadCase{0, 1.0f}, ReloadCase{1, 0.5f}, ReloadCase{2, 0.25f}));

TEST_F(BuildingAttackTest, TheLevelInForceWhenAReloadStartsSetsItsLength) {
    AttackingBuilding& tower = MakeTower(rangeConfig);
    Watch(tower);
    Enemy({3, 0, 0});
    for (int i = 0; i < 120 && attacks.empty(); ++i) Step(1, 0.01f);
    ASSERT_EQ(attacks.size(), 1u);
    tower.UpgradeBuilding(0);  // to 0.5 s, but this reload is level 1's 1 s
    // 90 frames are 0.9 s, past the new 0.5 s delay but short of the old 1 s, so there must be no
    // second attack yet. Twelve more make 1.02 s and bring it.
    Step(90, 0.01f);
    EXPECT_EQ(attacks.size(), 1u);
    Step(12, 0.01f);
    ASSERT_EQ(attacks.size(), 2u);
    // The second reload starts after the upgrade and takes 0.5 s: 45 more frames are still too
    // few, and the next 7 carry it past the end.
    Step(45, 0.01f);
    EXPECT_EQ(attacks.size(), 2u);
    Step(7, 0.01f);
    EXPECT_EQ(attacks.size(), 3u);
}

TEST_F(BuildingAttackTest, APausedAttackHoldsItsFireAndItsReloadRunsAtHalfSpeed) {
    AttackingBuilding& tower = MakeTower(rangeConfig);
    Watch(tower);
    Enemy({3, 0, 0});
    for (int i = 0; i < 120 && attacks.empty(); ++i) Step(1, 0.01f);
    ASSERT_EQ(attacks.size(), 1u);
    AttackOf(tower).Pause();
    Step(150, 0.01f);  // 1.5 s paused: three quarters of the 1 s reload
    EXPECT_FALSE(AttackOf(tower).ReadyToAttack());
    // Another 0.6 s at half speed adds 0.3 s to the 0.75 s already done, so the reload is over.
    // The tower is ready but still does not fire while paused.
    Step(60, 0.01f);
    EXPECT_TRUE(AttackOf(tower).ReadyToAttack());
    EXPECT_EQ(attacks.size(), 1u);
    AttackOf(tower).UnPause();
    // The reload finished during the pause, so the attack follows in the first frame after it.
    Step(1, 0.01f);
    EXPECT_EQ(attacks.size(), 2u);
}

TEST_F(BuildingAttackTest, ATowerBuiltInAPausedMatchStartsPaused) {
    StartMatch(true);
    // Gives the paused match a frame before the tower is built, since the tower has to take its
    // paused state from the match.
    Step(1);
    AttackingBuilding& tower = MakeTower(rangeConfig);
    EXPECT_TRUE(AttackOf(tower).Paused());
    Watch(tower);
    Enemy({3, 0, 0});
    Step(60);
    EXPECT_TRUE(attacks.empty());
}

TEST_F(BuildingAttackTest, AFallenTowerStopsSearchingAndAttacking) {
    AttackingBuilding& tower = MakeTower(rangeConfig);
    Watch(tower);
    EXPECT_TRUE(AttackOf(tower).Searching());
    // The tower falls before an enemy is in reach, so an attack recorded afterwards could only
    // come from a search that had kept running.
    tower.Destroy();
    Enemy({3, 0, 0});
    Step(30);
    EXPECT_FALSE(AttackOf(tower).Searching());
    EXPECT_TRUE(attacks.empty());
}

TEST_F(BuildingAttackTest, AFrozenTowerKeepsAttacking) {
    AttackingBuilding& tower = MakeTower(rangeConfig);
    Watch(tower);
    // Freezing makes CanAttack false and holds the gun still, but the attack component does not
    // stop for it; only a pause does that.
    tower.Freeze();
    Enemy({3, 0, 0});
    Step(30);
    EXPECT_FALSE(attacks.empty());
}

}  // namespace
}  // namespace Torvane
