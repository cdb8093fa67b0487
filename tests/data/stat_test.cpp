/*
 * Covers the chain from a statistic to the modifiers that change it and the abilities that hand
 * those modifiers out. Stat is tested for its start value and reset, StatModifier for applying and
 * undoing a change, and Ability for the calls it makes on a target. The ability tests use a
 * recording target, so they check which modifiers are passed on and in what order, not the
 * resulting numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/ability.h"
#include "data/stat.h"
#include "data/stat_modifier.h"

using namespace Torvane;
using Data::StatType;

TEST(Stat, ConstructorSetsValueStartAndNoModifiers) {
    Stat stat(42, StatType::Armor);
    EXPECT_EQ(stat.Type, StatType::Armor);
    EXPECT_FLOAT_EQ(stat.Value, 42);
    EXPECT_FLOAT_EQ(stat.startValue, 42);
    EXPECT_TRUE(stat.modifiers.empty());
}

// Init makes the current value the new start, so the reset from 99 goes to 15 and not to the 10
// given to the constructor. Reset also drops the modifiers.
TEST(Stat, InitTakesTheCurrentValueAndResetReturnsToIt) {
    Stat stat(10, StatType::Damage);
    stat.Value = 15;
    stat.Init();
    stat.Value = 99;
    stat.modifiers.push_back(StatModifier(StatType::Damage, ModifierType::Increase, 1));
    stat.Reset();
    EXPECT_FLOAT_EQ(stat.Value, 15);
    EXPECT_TRUE(stat.modifiers.empty());
}

TEST(StatModifier, ModifyAndDeModifyByType) {
    struct Case {
        ModifierType type;
        float start, amount, modified;
    };
    // Each row is applied and then undone: 10 + 3 = 13 and 13 - 3 = 10, or 4 * 0.5 = 2 and 2 / 0.5
    // = 4. The row from 1 to -1.5 shows that a value may fall below zero without being clamped,
    // which would make the way back inexact.
    const Case cases[] = {
        {ModifierType::Increase, 10, 3, 13},
        {ModifierType::Increase, 1, -2.5f, -1.5f},
        {ModifierType::Multiply, 10, 1.5f, 15},
        {ModifierType::Multiply, 4, 0.5f, 2},
        {static_cast<ModifierType>(7), 10, 3, 10},  // unknown type changes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Stat stat(c.start, StatType::Speed);
        StatModifier modifier(StatType::Speed, c.type, c.amount);
        modifier.Modify(stat);
        EXPECT_FLOAT_EQ(stat.Value, c.modified);
        modifier.DeModify(stat);
        EXPECT_FLOAT_EQ(stat.Value, c.start);
    }
}

// Both Equals and == ignore the modifier type and the amount: +3 armor equals times 2 armor, but
// not +3 speed. Code that needs the exact modifier has to compare the other fields itself.
TEST(StatModifier, EqualsComparesTheStatTypeOnly) {
    StatModifier armorPlus3(StatType::Armor, ModifierType::Increase, 3);
    StatModifier armorTimes2(StatType::Armor, ModifierType::Multiply, 2);
    StatModifier speedPlus3(StatType::Speed, ModifierType::Increase, 3);
    EXPECT_TRUE(armorPlus3.Equals(armorTimes2));
    EXPECT_TRUE(armorPlus3 == armorTimes2);
    EXPECT_FALSE(armorPlus3.Equals(speedPlus3));
    EXPECT_EQ(armorPlus3.StatType(), StatType::Armor);
    EXPECT_FLOAT_EQ(armorTimes2.Value(), 2);
}

namespace {

// Logs each call as '+' or '-' with a copy of the modifier, so one list shows the order across
// adding and removing.
struct RecordingStats : IStatModifierTarget {
    std::vector<std::pair<char, StatModifier>> calls;
    void AddModifier(const StatModifier& m) override { calls.emplace_back('+', m); }
    void RemoveModifier(const StatModifier& m) override { calls.emplace_back('-', m); }
};

}  // namespace

// The ability is built with its flag false and still passes on its modifiers. Two modifiers give
// four calls, and Deactivate removes them in the order they were added, not in reverse.
TEST(Ability, ActivateAndDeactivateHandEveryModifierInOrderWhateverIsActive) {
    Ability ability({StatModifier(StatType::Armor, ModifierType::Increase, 3),
                     StatModifier(StatType::Damage, ModifierType::Multiply, 1.2f)},
                    false);
    RecordingStats stats;
    ability.Activate(stats);
    ability.Deactivate(stats);
    ASSERT_EQ(stats.calls.size(), 4u);
    EXPECT_EQ(stats.calls[0].first, '+');
    EXPECT_EQ(stats.calls[0].second.statType, StatType::Armor);
    EXPECT_EQ(stats.calls[1].second.statType, StatType::Damage);
    EXPECT_EQ(stats.calls[2].first, '-');
    EXPECT_EQ(stats.calls[2].second.statType, StatType::Armor);
    EXPECT_EQ(stats.calls[3].second.statType, StatType::Damage);
}

// Setting the amount to 100 in the returned list leaves the 3 in the ability, so a caller cannot
// change an ability through Modifiers().
TEST(Ability, ModifiersIsACopy) {
    Ability ability({StatModifier(StatType::Armor, ModifierType::Increase, 3)});
    std::vector<StatModifier> copy = ability.Modifiers();
    copy[0].value = 100;
    EXPECT_FLOAT_EQ(ability.modifiers[0].value, 3);
    ability.ChangeStatus(true);
    EXPECT_TRUE(ability.IsActive());
}
