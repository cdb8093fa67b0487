/*
 * Checks RangeSpleshSkill, which rolls against SpleshChance on an attack, picks one of two
 * projectiles and, on arrival, may also hurt enemies near the target. Mage fixes the damage and
 * splash values and leaves the chance to the test; Fire attacks and returns the shot, which waits
 * for Arrive. Comparing projectileConfig with shot or otherShot tells which projectile was picked,
 * and HP tells where the splash landed.
 */
#include "units/range_splesh_skill.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "units/skill_arena.h"

using namespace Torvane;
using namespace Torvane::Testing;
using Data::StatType;

namespace {

class RangeSpleshSkillTest : public SkillArena {
protected:
    // The roll lies between 0 and 1 and succeeds when it is at most the chance, so 1 succeeds each
    // time. Splash damage is a share of the damage: 0.25 * 40 = 10, within a radius of 3.
    Attacker<RangeSpleshSkill> Mage(float spleshChance) {
        auto mage = MakeAttacker<RangeSpleshSkill>({Stat(200, StatType::Health), Stat(500, StatType::MaxHealth),
                                                    Stat(40, StatType::Damage), Stat(0.25f, StatType::SpleshDamage),
                                                    Stat(3, StatType::SpleshRadius),
                                                    Stat(spleshChance, StatType::SpleshChance)});
        mage.skill->launchPoint = &mage.unit->transform();
        mage.skill->normalProjectile = &shot;
        mage.skill->spleshProjectile = &otherShot;
        mage.skill->Init(*mage.unit);
        return mage;
    }

    HeldProjectile& Fire(RangeSpleshSkill& skill, IDamageable& target) {
        skill.SetTarget(&target);
        skill.Execute();
        auto shots = Live<HeldProjectile>();
        EXPECT_FALSE(shots.empty());
        return *shots.back();
    }
};

}  // namespace

TEST_F(RangeSpleshSkillTest, ASuccessfulRollFiresTheSplashShotAndSplashesOnArrival) {
    MakeRegistry();
    DamageableUnit& primary = MakeSoldier(Team::Team2, {10, 0, 0});
    DamageableUnit& near = MakeSoldier(Team::Team2, {11, 0, 1});
    DamageableUnit& ownSide = MakeSoldier(Team::Team1, {10, 0, 1});
    auto mage = Mage(1.0f);

    HeldProjectile& ball = Fire(*mage.skill, primary);
    EXPECT_EQ(mage.skill->projectileConfig, &otherShot);
    EXPECT_FLOAT_EQ(near.HP(), 100.0f);  // nothing before arrival
    ball.Arrive();
    EXPECT_FLOAT_EQ(primary.HP(), 60.0f);  // the hit only, no splash on top
    // At a distance of about 1.41 from the primary, it takes 100 - 10 = 90; the Team1 soldier is
    // nearer, at 1, and takes nothing.
    EXPECT_FLOAT_EQ(near.HP(), 90.0f);
    EXPECT_FLOAT_EQ(ownSide.HP(), 100.0f);
}

TEST_F(RangeSpleshSkillTest, BuildingsAndCastlesAreShotWithTheNormalProjectile) {
    // The roll cannot fail, so the normal projectile is chosen because of the target type alone.
    auto mage = Mage(1.0f);
    for (TargetType type : {TargetType::Building, TargetType::Castle}) {
        FakeTarget& structure = MakeTarget(type);
        Fire(*mage.skill, structure);
        EXPECT_EQ(mage.skill->projectileConfig, &shot) << static_cast<int>(type);
    }
    FakeTarget& soldier = MakeTarget(TargetType::GroundUnit);
    Fire(*mage.skill, soldier);
    EXPECT_EQ(mage.skill->projectileConfig, &otherShot);
}

TEST_F(RangeSpleshSkillTest, AgainstABuildingTheSplashStillLandsOnASuccessfulRoll) {
    MakeRegistry();
    FakeTarget& tower = MakeTarget(TargetType::Building, Team::Team2, {0, 0, 0});
    DamageableUnit& guard = MakeSoldier(Team::Team2, {1, 0, 0});
    auto mage = Mage(1.0f);
    Fire(*mage.skill, tower).Arrive();
    EXPECT_FLOAT_EQ(tower.TotalDamage(), 40.0f);
    // The splash follows the roll, not the projectile chosen: the guard, 1 unit away, takes 10,
    // while the tower takes only the 40 of the hit.
    EXPECT_FLOAT_EQ(guard.HP(), 90.0f);
}

TEST_F(RangeSpleshSkillTest, AFailedRollFiresTheNormalShotAndSplashesNothing) {
    MakeRegistry();
    DamageableUnit& primary = MakeSoldier(Team::Team2, {10, 0, 0});
    DamageableUnit& near = MakeSoldier(Team::Team2, {11, 0, 0});
    auto mage = Mage(-1.0f);  // no roll can be at most -1
    Fire(*mage.skill, primary).Arrive();
    EXPECT_EQ(mage.skill->projectileConfig, &shot);
    EXPECT_FLOAT_EQ(primary.HP(), 60.0f);
    EXPECT_FLOAT_EQ(near.HP(), 100.0f);
}

TEST_F(RangeSpleshSkillTest, AnEarlierShotSplashesAroundTheLatestTargetButNeverHitsItsOwnTargetTwice) {
    MakeRegistry();
    DamageableUnit& first = MakeSoldier(Team::Team2, {10, 0, 0});
    DamageableUnit& second = MakeSoldier(Team::Team2, {11, 0, 0});
    DamageableUnit& bystander = MakeSoldier(Team::Team2, {12, 0, 0});
    auto mage = Mage(1.0f);
    HeldProjectile& atFirst = Fire(*mage.skill, first);
    Fire(*mage.skill, second);  // the latest attack's target is now the second

    atFirst.Arrive();
    EXPECT_FLOAT_EQ(first.HP(), 60.0f);      // its own hit, not the splash as well
    // Had the splash been centred on the first soldier, this one would stand at 90.
    EXPECT_FLOAT_EQ(second.HP(), 100.0f);    // the centre takes no splash
    EXPECT_FLOAT_EQ(bystander.HP(), 90.0f);  // within 3 of the second
}

TEST_F(RangeSpleshSkillTest, TheRollIsAFraction) {
    Engine::Random::InitState(7);
    auto mage = Mage(0.3f);
    FakeTarget& soldier = MakeTarget(TargetType::GroundUnit);
    constexpr int kShots = 2000;
    int splashShots = 0;
    for (int i = 0; i < kShots; ++i) {
        Fire(*mage.skill, soldier).Arrive();
        EXPECT_GE(mage.skill->Chance(), 0.0f);
        EXPECT_LE(mage.skill->Chance(), 1.0f);
        if (mage.skill->projectileConfig == &otherShot) ++splashShots;
    }
    // 0.3 of 2000 is 600, with 100 allowed either way. Read in percent, as CritChance is, 0.3
    // would give only about 6.
    EXPECT_NEAR(splashShots, kShots * 3 / 10, kShots / 20);
}

TEST_F(RangeSpleshSkillTest, InitNeedsTheSplashChance) {
    Engine::LogCapture capture;
    auto mage = MakeAttacker<RangeSpleshSkill>(
        {Stat(40, StatType::Damage), Stat(0.25f, StatType::SpleshDamage), Stat(3, StatType::SpleshRadius)});
    // The damage and the other splash stats are present, so the error can only come from the
    // missing chance.
    EXPECT_THROW(mage.skill->Init(*mage.unit), std::out_of_range);
    EXPECT_TRUE(capture.HasError("RangeSpleshSkill needs the stat SpleshChance"));
}
