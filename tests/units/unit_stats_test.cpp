/*
 * Exercises the stat table of a unit, the modifiers laid on it and its live health, which
 * UnitStats keeps apart from the table's Health entry. The fixture starts a unit with six stats
 * and records what the two channels tell: OnHpChanged for health, OnStatChanged for the rest.
 * Damage lowers only the live value, modifiers write only the table, and AddStatValue on Health
 * works on both. Init replaces the table and drops the modifier records of the life before.
 */
#include "units/unit_stats.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"

using namespace Torvane;
using Data::StatType;

namespace {

class UnitStatsTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Engine::GameObject& go = Engine::World::CreateGameObject("Unit");
        // Layer 12 stands for Team2, and it is set before the component is added and initialised.
        go.SetLayer(12);
        stats = &go.AddComponent<UnitStats>();
        stats->Init(std::vector<Stat>{Stat(100, StatType::Health), Stat(100, StatType::MaxHealth),
                                      Stat(10, StatType::Armor), Stat(1, StatType::AttackDelay),
                                      Stat(1, StatType::AttackSpeed), Stat(20, StatType::Damage)});
        // Subscribed after Init, so whatever Init tells is not in the two lists.
        stats->OnStatChanged.Subscribe(Engine::Delegate<void(const Stat&)>([this](const Stat& s) { changed.push_back(s); }));
        stats->OnHpChanged.Subscribe(Engine::Delegate<void(const Stat&)>([this](const Stat& s) { hp.push_back(s.Value); }));
    }
    float ValueOf(StatType type) const { return stats->GetStat(type)->Value; }

    UnitStats* stats = nullptr;
    std::vector<Stat> changed;
    std::vector<float> hp;
};

StatModifier Armour(float amount) { return StatModifier(StatType::Armor, ModifierType::Increase, amount); }

}  // namespace

TEST_F(UnitStatsTest, TeamIsReadFromTheLayer) { EXPECT_EQ(stats->Team(), Team::Team2); }

TEST_F(UnitStatsTest, ResetTellsEveryStartValueWithHealthOnItsOwnChannel) {
    stats->AddStatValue(StatType::Damage, 5);
    changed.clear();
    // Damage stands at 25 now, so the 20 told below can only come from the start values.
    stats->Reset();
    ASSERT_EQ(hp.size(), 1u);
    EXPECT_FLOAT_EQ(hp[0], 100);
    ASSERT_EQ(changed.size(), 5u);
    EXPECT_EQ(changed[0].Type, StatType::MaxHealth);
    EXPECT_EQ(changed[4].Type, StatType::Damage);
    EXPECT_FLOAT_EQ(changed[4].Value, 20);  // the start value is told, the table is not written
    EXPECT_FLOAT_EQ(ValueOf(StatType::Damage), 25);
}

TEST_F(UnitStatsTest, ASecondModifierOfTheSameStatIsIgnoredAndRemovingItTakesTheFirstRecord) {
    stats->AddModifier(Armour(3));
    stats->AddModifier(Armour(5));
    EXPECT_FLOAT_EQ(ValueOf(StatType::Armor), 13);
    EXPECT_EQ(stats->ModifierCount(StatType::Armor), 1u);
    // The amount taken off is the one passed in, not the one recorded: 10 + 3 = 13, then 13 - 5 =
    // 8, below the start value. The record goes with it, so the next removal finds nothing.
    stats->RemoveModifier(Armour(5));
    EXPECT_FLOAT_EQ(ValueOf(StatType::Armor), 8);
    EXPECT_EQ(stats->ModifierCount(StatType::Armor), 0u);
    stats->RemoveModifier(Armour(3));  // nothing left in force
    EXPECT_FLOAT_EQ(ValueOf(StatType::Armor), 8);
}

TEST_F(UnitStatsTest, AModifierOfTheOtherKindForTheSameStatIsIgnoredToo) {
    stats->AddModifier(StatModifier(StatType::Damage, ModifierType::Multiply, 2));
    // One record per stat is kept whatever its kind, so 20 * 2 = 40 stands and the 7 is not added.
    stats->AddModifier(StatModifier(StatType::Damage, ModifierType::Increase, 7));
    EXPECT_FLOAT_EQ(ValueOf(StatType::Damage), 40);
    stats->RemoveModifier(StatModifier(StatType::Damage, ModifierType::Multiply, 2));
    EXPECT_FLOAT_EQ(ValueOf(StatType::Damage), 20);
}

TEST_F(UnitStatsTest, ModifiersOfStatsTheTableLacksDoNothing) {
    stats->AddModifier(StatModifier(StatType::Speed, ModifierType::Increase, 1));
    EXPECT_EQ(stats->ModifierCount(StatType::Speed), 0u);
    EXPECT_FALSE(stats->GetStat(StatType::Speed).has_value());
    EXPECT_TRUE(changed.empty());
    stats->AddStatValue(StatType::Speed, 1);
    EXPECT_TRUE(changed.empty());
}

TEST_F(UnitStatsTest, AHealthModifierChangesTheTableOnlyNeverTheLiveHealth) {
    stats->AddModifier(StatModifier(StatType::Health, ModifierType::Increase, 50));
    EXPECT_FLOAT_EQ(ValueOf(StatType::Health), 150);
    EXPECT_FLOAT_EQ(stats->HP().Value, 100);
}

TEST_F(UnitStatsTest, HealingAtFullHealthStopsAtMaxHealthWhileTheTableEntryRises) {
    // The live value is capped at min(100 + 30, 100) = 100, but the table takes the full 130.
    // Listeners are told once even though the live value did not move.
    stats->AddStatValue(StatType::Health, 30);
    EXPECT_FLOAT_EQ(stats->HP().Value, 100);
    EXPECT_FLOAT_EQ(ValueOf(StatType::Health), 130);
    ASSERT_EQ(hp.size(), 1u);
}

TEST_F(UnitStatsTest, HealingWithoutMaxHealthFails) {
    // Max health is looked up as the cap for healing, so a table without it cannot take the
    // addition.
    stats->Init(std::vector<Stat>{Stat(100, StatType::Health)});
    EXPECT_THROW(stats->AddStatValue(StatType::Health, 10), std::out_of_range);
}

TEST_F(UnitStatsTest, AddingBelowZeroLeavesExactlyZero) {
    struct Case {
        float add;
        float result;
    };
    // 1 - 0.4 stays at 0.6, 1 - 1 lands on zero, and 1 - 5 is cut off there.
    for (const Case& c : {Case{-0.4f, 0.6f}, Case{-1, 0}, Case{-5, 0}}) {
        stats->Init(std::vector<Stat>{Stat(1, StatType::AttackDelay)});
        stats->AddStatValue(StatType::AttackDelay, c.add);
        EXPECT_FLOAT_EQ(ValueOf(StatType::AttackDelay), c.result) << "adding " << c.add;
    }
}

TEST_F(UnitStatsTest, DamageBeyondTheRemainingHealthMakesItNegative) {
    stats->TakeDamage(130);
    EXPECT_FLOAT_EQ(stats->HP().Value, -30);
    ASSERT_EQ(hp.size(), 1u);
    EXPECT_FLOAT_EQ(hp[0], -30);
    EXPECT_FLOAT_EQ(ValueOf(StatType::Health), 100);  // damage never touches the table
}

TEST_F(UnitStatsTest, OnDamageWeighsTheHitAgainstTheConfiguredArmour) {
    struct Case {
        float armour;
        float damage;
        float told;
    };
    // Armour 10 halves a hit of 10. The row with both at zero would fail on a division of zero by
    // zero, since NaN equals nothing.
    for (const Case& c : {Case{0, 10, 10}, Case{10, 10, 5}, Case{0, 0, 0}, Case{10, 0, 0}}) {
        stats->Init(std::vector<Stat>{Stat(100, StatType::Health), Stat(c.armour, StatType::Armor)});
        float told = -1;
        auto handler = Engine::Delegate<void(float)>(&told, [&](float d) { told = d; });
        UnitStats::OnDamage().Subscribe(handler);
        stats->TakeDamage(c.damage);
        // OnDamage is static and the handler writes to a local, so it must be unsubscribed before
        // that local goes out of scope.
        UnitStats::OnDamage().Unsubscribe(handler);
        EXPECT_FLOAT_EQ(told, c.told) << "armour " << c.armour << ", damage " << c.damage;
    }
}

TEST_F(UnitStatsTest, OnDamageIgnoresArmourModifiers) {
    // The table's armour is 40 now, yet the result stays at the 5 that the configured 10 gives.
    stats->AddModifier(Armour(30));
    float told = -1;
    auto handler = Engine::Delegate<void(float)>(&told, [&](float d) { told = d; });
    UnitStats::OnDamage().Subscribe(handler);
    stats->TakeDamage(10);
    UnitStats::OnDamage().Unsubscribe(handler);
    EXPECT_FLOAT_EQ(told, 5);
}

TEST_F(UnitStatsTest, ResetStatLeavesOtherModifiedValuesRaisedForGood) {
    stats->AddModifier(Armour(3));
    stats->AddStatValue(StatType::AttackSpeed, 1);
    // Resetting one stat forgets the modifier record of the other but not its effect. Armour stays
    // 10 + 3 = 13 with no record, so the next modifier is taken as a first one: 13 + 5 = 18.
    stats->ResetStat(StatType::AttackSpeed);
    EXPECT_FLOAT_EQ(ValueOf(StatType::AttackSpeed), 1);
    EXPECT_FLOAT_EQ(ValueOf(StatType::Armor), 13);
    stats->RemoveModifier(Armour(3));  // no record left to take back
    EXPECT_FLOAT_EQ(ValueOf(StatType::Armor), 13);
    stats->AddModifier(Armour(5));  // accepted on top
    EXPECT_FLOAT_EQ(ValueOf(StatType::Armor), 18);
}

TEST_F(UnitStatsTest, InitStartsAFreshLife) {
    stats->AddModifier(Armour(3));
    stats->TakeDamage(40);
    stats->Init(std::vector<Stat>{Stat(80, StatType::Health), Stat(80, StatType::MaxHealth), Stat(2, StatType::Armor)});
    EXPECT_FLOAT_EQ(stats->HP().Value, 80);
    EXPECT_EQ(stats->ModifierCount(StatType::Armor), 0u);
    EXPECT_FLOAT_EQ(ValueOf(StatType::Armor), 2);
    EXPECT_FALSE(stats->GetStat(StatType::Damage).has_value());
    // A record left from the old life would make this one be ignored.
    stats->AddModifier(Armour(5));
    EXPECT_FLOAT_EQ(ValueOf(StatType::Armor), 7);
}

TEST_F(UnitStatsTest, ANewLifeWithoutHealthOrArmourKeepsNothingOfTheLastOne) {
    stats->Init(std::vector<Stat>{Stat(1, StatType::Damage)});
    EXPECT_FLOAT_EQ(stats->HP().Value, 0);
    float told = -1;
    auto handler = Engine::Delegate<void(float)>(&told, [&](float d) { told = d; });
    UnitStats::OnDamage().Subscribe(handler);
    stats->TakeDamage(10);
    UnitStats::OnDamage().Unsubscribe(handler);
    EXPECT_FLOAT_EQ(told, 10);  // armour 0, not the last life's 10
}

TEST_F(UnitStatsTest, TwoStatsOfOneTypeFailInit) {
    EXPECT_THROW(stats->Init(std::vector<Stat>{Stat(1, StatType::Damage), Stat(2, StatType::Damage)}), std::invalid_argument);
}

TEST_F(UnitStatsTest, AnAbilityAppliesAndTakesBackItsModifiersInOrder) {
    Ability ability({Armour(2), StatModifier(StatType::Damage, ModifierType::Multiply, 1.5f)});
    ability.Activate(*stats);
    EXPECT_FLOAT_EQ(ValueOf(StatType::Armor), 12);
    EXPECT_FLOAT_EQ(ValueOf(StatType::Damage), 30);
    // Undoing the factor leads from 30 back to 20, undoing the increase from 12 to 10.
    ability.Deactivate(*stats);
    EXPECT_FLOAT_EQ(ValueOf(StatType::Armor), 10);
    EXPECT_FLOAT_EQ(ValueOf(StatType::Damage), 20);
}
