/*
 * Exercises a tower that hits through an animation: the attack picks a target and fires a trigger,
 * and the hit event in the strike clip calls OnAttacked, which deals the damage and shows the
 * hammer effect. Towers, enemies and configs come from TowerFixture, and the tests advance the
 * world with Step until hit points change. Parameterised cases cover the area around the target
 * and the effect and damage of each level. Enemies start at 100 hit points, so a remaining value
 * tells which damage landed: 90 means one level 1 strike.
 */
#include "buildings/melee_building_attack.h"

#include <typeinfo>

#include <gtest/gtest.h>

#include "buildings/tower_fixture.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"

namespace Torvane {
namespace {

using Engine::Vector3;

class MeleeBuildingAttackTest : public Testing::TowerFixture {
protected:
    // The cast is unchecked, so the tower must have been made from meleeConfig.
    static MeleeBuildingAttack& StrikeOf(AttackingBuilding& tower) {
        return static_cast<MeleeBuildingAttack&>(*tower.buildingAttack);
    }
    /// Effects of exactly this class (the levels derive from level 1).
    template <class TEffect>
    static std::size_t Made() {
        std::size_t count = 0;
        // The search by base class also returns the effects of levels 2 and 3, so the exact typeid
        // comparison is what keeps the three counts apart.
        for (HammerEffectLvl1* effect : Engine::World::FindObjectsOfType<HammerEffectLvl1>(true))
            if (typeid(*effect) == typeid(TEffect)) ++count;
        return count;
    }
    /// Until the first strike has landed (its animation's hit), at most two seconds.
    void UntilStruck(Unit& target) {
        // A timeout is silent: the loop just ends with the target still at 100, so callers have to
        // check the hit points themselves.
        for (int i = 0; i < 120 && Hp(target) == 100.0f; ++i) Step(1);
    }
};

TEST_F(MeleeBuildingAttackTest, TheAttackFiresTheStrikeTriggerAndTheHitComesFromTheAnimation) {
    AttackingBuilding& tower = MakeTower(meleeConfig);
    Engine::Animator& animator = *StrikeOf(tower).animator;
    Raider& raider = Enemy({3, 0, 0});
    // The attack stops being ready in the frame it fires, so this loop ends right after the
    // trigger is set and before the clip reaches its hit.
    for (int i = 0; i < 60 && AttackOf(tower).ReadyToAttack(); ++i) Step(1);
    ASSERT_FALSE(AttackOf(tower).ReadyToAttack());
    EXPECT_EQ(StrikeOf(tower).Target(), &DamageOf(raider));
    // The damage waits for the hit frame of the strike.
    EXPECT_EQ(Hp(raider), 100.0f);
    // The hit sits 0.25 s into the clip, about 15 steps, so two steps are enough to enter Strike
    // but not to deal damage.
    Step(2);
    EXPECT_TRUE(animator.IsInState("Strike"));
    UntilStruck(raider);
    EXPECT_EQ(Hp(raider), 90.0f);
}

struct StrikeCase {
    Vector3 offset;  // from the target
    Team team;
    bool air;
    bool hit;
};

class MeleeStrikeAreaTest : public MeleeBuildingAttackTest, public ::testing::WithParamInterface<StrikeCase> {};

// Each offset puts the neighbour farther from the tower than the target, for example 5 against 4
// for an offset of 1 along x, so the nearer unit stays the one aimed at.
TEST_P(MeleeStrikeAreaTest, HitsEnemyGroundUnitsWithinTwoOfTheTargetInTheGroundPlane) {
    const StrikeCase c = GetParam();
    const Vector3 at{4, 0, 0};
    MakeTower(meleeConfig);
    Raider& target = Enemy(at);
    Raider& other = Enemy(at + c.offset, c.team, c.air);
    UntilStruck(target);
    ASSERT_EQ(Hp(target), 90.0f);
    EXPECT_EQ(Hp(other), c.hit ? 90.0f : 100.0f);
}

// The rim belongs to the area: 2.0 is hit and 2.05 is not. The raised case is about 5.1 away in
// space but only 1 in the ground plane.
INSTANTIATE_TEST_SUITE_P(
    Neighbours, MeleeStrikeAreaTest,
    ::testing::Values(StrikeCase{{1.0f, 0, 0}, Team::Team2, false, true},
                      StrikeCase{{0, 0, 2.0f}, Team::Team2, false, true},
                      StrikeCase{{0, 0, 2.05f}, Team::Team2, false, false},
                      StrikeCase{{0, 5.0f, 1.0f}, Team::Team2, false, true},  // height does not count
                      StrikeCase{{1.0f, 0, 0}, Team::Team2, true, false},     // air units are never hit
                      StrikeCase{{1.0f, 0, 0}, Team::Team1, false, false}));  // nor the tower's own side

// The flyer is nearer (3 against 4.5), and the walker stands 1.5 from it, inside the strike area.
// Waiting on the walker is necessary because the flyer's hit points do not change.
TEST_F(MeleeBuildingAttackTest, AnAirTargetIsStruckAtButNotHurt) {
    MakeTower(meleeConfig);
    Raider& flyer = Enemy({3, 0, 0}, Team::Team2, true);
    Raider& walker = Enemy({4.5f, 0, 0});
    UntilStruck(walker);
    EXPECT_EQ(Hp(walker), 90.0f);
    EXPECT_EQ(Hp(flyer), 100.0f);
}

struct EffectCase {
    int upgrades;
    std::array<std::size_t, 3> effects;  // hammer effects made, per level's class
    float damage;
};

class MeleeEffectLevelTest : public MeleeBuildingAttackTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(MeleeEffectLevelTest, TheStrikeShowsTheEffectOfItsLevelAtTheTarget) {
    const EffectCase c = GetParam();
    AttackingBuilding& tower = MakeTower(meleeConfig);
    // Each level has a single child in the fixture's upgrade tree, so index 0 steps one level up
    // each time.
    for (int i = 0; i < c.upgrades; ++i) tower.UpgradeBuilding(0);
    Raider& raider = Enemy({3, 0, 2});
    UntilStruck(raider);
    EXPECT_EQ(Hp(raider), 100.0f - c.damage);
    const std::array<std::size_t, 3> made{Made<HammerEffectLvl1>(), Made<HammerEffectLvl2>(), Made<HammerEffectLvl3>()};
    // UntilStruck stops in the step of the first damage, so exactly one effect is expected, and
    // only in the slot of the tower's level.
    EXPECT_EQ(made, c.effects);
    for (HammerEffectLvl1* effect : Engine::World::FindObjectsOfType<HammerEffectLvl1>(true)) {
        EXPECT_EQ(effect->transform().position(), raider.transform().position());
        EXPECT_TRUE(effect->gameObject().activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, MeleeEffectLevelTest,
                         ::testing::Values(EffectCase{0, {1, 0, 0}, 10.0f}, EffectCase{1, {0, 1, 0}, 20.0f},
                                           EffectCase{2, {0, 0, 1}, 30.0f}));

TEST_F(MeleeBuildingAttackTest, AStrikeWhoseTargetIsGoneDoesNothing) {
    AttackingBuilding& tower = MakeTower(meleeConfig);
    // Calls the animation's event handler directly, with no enemy ever spawned, as when the target
    // vanishes between trigger and hit.
    StrikeOf(tower).OnAttacked();
    EXPECT_TRUE(Engine::World::FindObjectsOfType<HammerEffectLvl1>(true).empty());
}

TEST_F(MeleeBuildingAttackTest, ALevelWithoutAnEffectIsLoggedAndStillStrikes) {
    AttackingBuilding& tower = MakeTower(meleeConfig);
    StrikeOf(tower).effectConfigs.clear();
    // The capture has to exist before the enemy arrives, since the error is expected during the
    // strike.
    Engine::LogCapture log;
    Raider& raider = Enemy({3, 0, 0});
    UntilStruck(raider);
    EXPECT_TRUE(log.HasError("effectConfigs"));
    EXPECT_EQ(Hp(raider), 90.0f);
}

}  // namespace
}  // namespace Torvane
