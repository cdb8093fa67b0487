/*
 * Checks a skill that, on a successful roll, kills a ground unit outright and leaves a burst
 * behind. Death builds the attacker with the given chance and runs Init, which reads it. Tests
 * then set a target and call Execute. The kill is an ordinary damage call with a very large
 * amount, so a recording target shows it as one hit and a real unit takes it through its armour.
 */
#include "units/instant_death_skill.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "units/skill_arena.h"

using namespace Torvane;
using namespace Torvane::Testing;
using Data::StatType;

namespace {

class InstantDeathSkillTest : public SkillArena {
protected:
    Attacker<Skills::InstantDeathSkill> Death(float chance) {
        auto death = MakeAttacker<Skills::InstantDeathSkill>({Stat(chance, StatType::ChanceForInstantKill)});
        death.skill->Init(*death.unit);
        return death;
    }
};

}  // namespace

TEST_F(InstantDeathSkillTest, KillsAGroundUnitAndLeavesTheBurstWhereItStood) {
    auto death = Death(1.0f);
    FakeTarget& target = MakeTarget(TargetType::GroundUnit, Team::Team2, {4, 0, -2});
    death.skill->SetTarget(&target);
    death.skill->Execute();
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_FLOAT_EQ(target.hits[0], Skills::InstantDeathSkill::kKillingBlow);
    auto bursts = Live<MarkEffect>();
    ASSERT_EQ(bursts.size(), 1u);
    // The burst has no parent and only copies the position, so it does not depend on the victim's
    // object staying around.
    EXPECT_EQ(bursts[0]->transform().parent(), nullptr);
    EXPECT_EQ(bursts[0]->transform().position(), (Engine::Vector3{4, 0, -2}));
}

TEST_F(InstantDeathSkillTest, ARealArmouredGroundUnitDiesAndAFlyerLives) {
    Config::BaseUnitConfig armoured = soldierConfig;
    // 19 points of armour let 5 percent through. To kill a soldier with 100 health the blow has to
    // exceed 100 / 0.05 = 2000.
    armoured.stats.emplace_back(19, StatType::Armor);
    DamageableUnit& walker = MakeSoldier(Team::Team2, {1, 0, 0}, TargetType::GroundUnit, &armoured);
    DamageableUnit& flyer = MakeSoldier(Team::Team2, {2, 0, 0}, TargetType::AirUnit, &armoured);
    auto death = Death(1.0f);
    // One skill is aimed at both in turn, and the units share a configuration, so the difference
    // in outcome comes from the target type.
    for (DamageableUnit* target : {&walker, &flyer}) {
        death.skill->SetTarget(target);
        death.skill->Execute();
    }
    EXPECT_FALSE(walker.Alive());
    EXPECT_TRUE(flyer.Alive());
    EXPECT_FLOAT_EQ(flyer.HP(), 100.0f);
}

TEST_F(InstantDeathSkillTest, NeverKillsAirUnitsBuildingsOrCastles) {
    // With a chance of 1 the roll cannot be what spares these targets; the type check alone must
    // stop the kill and the burst.
    auto death = Death(1.0f);
    for (TargetType type : {TargetType::AirUnit, TargetType::Building, TargetType::Castle}) {
        FakeTarget& target = MakeTarget(type);
        death.skill->SetTarget(&target);
        for (int i = 0; i < 20; ++i) death.skill->Execute();
        EXPECT_TRUE(target.hits.empty()) << static_cast<int>(type);
    }
    EXPECT_TRUE(Live<MarkEffect>().empty());
}

TEST_F(InstantDeathSkillTest, AFailedRollDoesNothing) {
    auto death = Death(0.0f);
    FakeTarget& target = MakeTarget();
    death.skill->SetTarget(&target);
    // Many attempts, because a single one would rarely expose a chance that is slightly above
    // zero.
    for (int i = 0; i < 200; ++i) death.skill->Execute();
    // A draw of exactly 0 would succeed; with this seed none comes.
    EXPECT_TRUE(target.hits.empty());
}

TEST_F(InstantDeathSkillTest, InitWithoutTheChanceFails) {
    Engine::LogCapture capture;
    // Damage is present but the chance is not, and the skill does not fall back on a default.
    auto death = MakeAttacker<Skills::InstantDeathSkill>({Stat(10, StatType::Damage)});
    EXPECT_THROW(death.skill->Init(*death.unit), std::out_of_range);
    EXPECT_TRUE(capture.HasError("InstantDeathSkill needs the stat ChanceForInstantKill"));
}
