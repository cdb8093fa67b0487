/*
 * Tests the melee skill: Execute strikes the target at once and, if the attacker has vampirism,
 * heals it by a share of the damage dealt. Fighter supplies the usual stats, and Init must run
 * before the first Execute because it reads them. The heal is taken from the damage before armour
 * and depends on the attacker being alive, the target being a unit and the target still existing.
 * A glow on the attacker marks each heal, and tests count the live glows to see whether one took
 * place.
 */
#include "units/melee_attack_skill.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "units/skill_arena.h"

using namespace Torvane;
using namespace Torvane::Testing;
using Data::StatType;

namespace {

class MeleeAttackSkillTest : public SkillArena {
protected:
    // Health starts at 200 of 500, so a heal has room to show. Vampirism is a fraction: 0.2 of 100
    // damage gives back 20.
    std::vector<Stat> Fighter(float vampirism) {
        return {Stat(200, StatType::Health), Stat(500, StatType::MaxHealth), Stat(100, StatType::Damage),
                Stat(vampirism, StatType::Vampirism)};
    }
};

}  // namespace

TEST_F(MeleeAttackSkillTest, HitsAtOnceAndHealsByThePreArmourDamage) {
    auto attacker = MakeAttacker<Skills::MeleeAttackSkill>(Fighter(0.2f));
    attacker.skill->Init(*attacker.unit);
    FakeTarget& target = MakeTarget();
    target.armorShare = 0.5f;  // armour takes half of the blow

    attacker.skill->SetTarget(&target);
    attacker.skill->Execute();

    // The target is handed the full 100 and loses 50 of it to its health. The attacker gains 20,
    // where a heal based on the loss would give 10.
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_FLOAT_EQ(target.hits[0], 100.0f);
    EXPECT_FLOAT_EQ(target.hp, 950.0f);
    EXPECT_FLOAT_EQ(attacker.stats->HP().Value, 220.0f);
    auto shown = Live<MarkEffect>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->transform().parent(), attacker.unit->EffectPoint());
    EXPECT_EQ(shown[0]->transform().position(), attacker.unit->EffectPoint()->position());
}

TEST_F(MeleeAttackSkillTest, AgainstARealArmouredUnitTheHealIgnoresTheArmour) {
    Config::BaseUnitConfig armoured = soldierConfig;
    armoured.stats.emplace_back(10, StatType::Armor);
    // Relies on the soldier's configuration listing its health and maximum health as the first two
    // stats. Both are raised so that the target survives the blow with health to measure.
    armoured.stats[0].Value = armoured.stats[1].Value = 500;
    DamageableUnit& target = MakeSoldier(Team::Team2, {2, 0, 0}, TargetType::GroundUnit, &armoured);
    auto attacker = MakeAttacker<Skills::MeleeAttackSkill>(Fighter(0.2f));
    attacker.skill->Init(*attacker.unit);
    attacker.skill->SetTarget(&target);
    attacker.skill->Execute();
    EXPECT_FLOAT_EQ(target.HP(), 450.0f);  // 10 armour points take half
    EXPECT_FLOAT_EQ(attacker.stats->HP().Value, 220.0f);
}

TEST_F(MeleeAttackSkillTest, ADeadAttackerFeedsOnNothing) {
    auto attacker = MakeAttacker<Skills::MeleeAttackSkill>(Fighter(0.2f));
    attacker.skill->Init(*attacker.unit);
    // Set after Init, so the skill has to look at the unit's state when it strikes. The blow still
    // lands; the heal and its glow do not.
    attacker.unit->SetAlive(false);
    FakeTarget& target = MakeTarget();
    attacker.skill->SetTarget(&target);
    attacker.skill->Execute();
    EXPECT_EQ(target.hits.size(), 1u);
    EXPECT_FLOAT_EQ(attacker.stats->HP().Value, 200.0f);
    EXPECT_TRUE(Live<MarkEffect>().empty());
}

TEST_F(MeleeAttackSkillTest, VampirismFeedsOnUnitsOnly) {
    struct Case {
        TargetType type;
        float heal;
    };
    for (Case c : {Case{TargetType::GroundUnit, 20}, Case{TargetType::AirUnit, 20}, Case{TargetType::Building, 0},
                   Case{TargetType::Castle, 0}}) {
        // A new attacker for each type, so every case starts from 200 health and the gains do not
        // add up.
        auto attacker = MakeAttacker<Skills::MeleeAttackSkill>(Fighter(0.2f));
        attacker.skill->Init(*attacker.unit);
        FakeTarget& target = MakeTarget(c.type);
        attacker.skill->SetTarget(&target);
        attacker.skill->Execute();
        EXPECT_FLOAT_EQ(target.TotalDamage(), 100.0f) << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(attacker.stats->HP().Value, 200.0f + c.heal) << static_cast<int>(c.type);
    }
    // Glows from earlier cases are still live, so this counts the whole loop: ground and air give
    // one each, building and castle none.
    EXPECT_EQ(Live<MarkEffect>().size(), 2u);  // one glow per unit hit
}

TEST_F(MeleeAttackSkillTest, NoVampirismOrZeroVampirismHealsNothing) {
    auto zero = MakeAttacker<Skills::MeleeAttackSkill>(Fighter(0.0f));
    zero.skill->Init(*zero.unit);
    // Vampirism is optional, unlike Damage: Init must accept a list without it and treat it like
    // zero.
    auto none = MakeAttacker<Skills::MeleeAttackSkill>(
        {Stat(200, StatType::Health), Stat(500, StatType::MaxHealth), Stat(100, StatType::Damage)});
    none.skill->Init(*none.unit);
    FakeTarget& target = MakeTarget();
    for (auto* skill : {zero.skill, none.skill}) {
        skill->SetTarget(&target);
        skill->Execute();
    }
    // Both attackers struck the same target, 100 each.
    EXPECT_FLOAT_EQ(target.TotalDamage(), 200.0f);
    EXPECT_FLOAT_EQ(zero.stats->HP().Value, 200.0f);
    EXPECT_FLOAT_EQ(none.stats->HP().Value, 200.0f);
    EXPECT_TRUE(Live<MarkEffect>().empty());
}

TEST_F(MeleeAttackSkillTest, HealingStopsAtMaxHealth) {
    auto attacker = MakeAttacker<Skills::MeleeAttackSkill>(
        {Stat(495, StatType::Health), Stat(500, StatType::MaxHealth), Stat(100, StatType::Damage),
         Stat(0.2f, StatType::Vampirism)});
    attacker.skill->Init(*attacker.unit);
    FakeTarget& target = MakeTarget();
    attacker.skill->SetTarget(&target);
    // The heal of 20 would take 495 to 515, so it has to be cut at the maximum of 500.
    attacker.skill->Execute();
    EXPECT_FLOAT_EQ(attacker.stats->HP().Value, 500.0f);
}

TEST_F(MeleeAttackSkillTest, WithoutAnEffectSetTheHealStillHappens) {
    // Empties the registry before the attacker is made, so no effect set can be found. The heal of
    // 0.5 x 100 must not depend on it.
    Registry().Clear();
    auto attacker = MakeAttacker<Skills::MeleeAttackSkill>(Fighter(0.5f));
    attacker.skill->Init(*attacker.unit);
    FakeTarget& target = MakeTarget();
    attacker.skill->SetTarget(&target);
    attacker.skill->Execute();
    EXPECT_FLOAT_EQ(attacker.stats->HP().Value, 250.0f);
    EXPECT_TRUE(Live<MarkEffect>().empty());
}

TEST_F(MeleeAttackSkillTest, AGoneTargetTakesNothing) {
    auto attacker = MakeAttacker<Skills::MeleeAttackSkill>(Fighter(0.2f));
    attacker.skill->Init(*attacker.unit);
    FakeTarget& target = MakeTarget();
    attacker.skill->SetTarget(&target);
    // The target goes away between aiming and striking, so the skill cannot rely on a target it
    // was given earlier.
    Engine::World::DestroyImmediate(&target.gameObject());
    attacker.skill->Execute();  // must not touch the destroyed target
    // No blow means no damage to feed on, so vampirism leaves the health at 200.
    EXPECT_FLOAT_EQ(attacker.stats->HP().Value, 200.0f);
}

TEST_F(MeleeAttackSkillTest, InitWithoutDamageFailsNamingTheStat) {
    Engine::LogCapture capture;
    // The attacker can be built without Damage; the missing stat is reported by Init, which logs
    // its name and throws.
    auto attacker = MakeAttacker<Skills::MeleeAttackSkill>({Stat(200, StatType::Health)});
    EXPECT_THROW(attacker.skill->Init(*attacker.unit), std::out_of_range);
    EXPECT_TRUE(capture.HasError("MeleeAttackSkill needs the stat Damage"));
}
