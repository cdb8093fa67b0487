/*
 * Checks how a unit configuration takes its stats and cost from a document, what its built-in
 * stats are, and how it turns the gold damage percent into a fraction. Both ways of filling the
 * stats replace the whole list, so neither depends on what was there before.
 */
#include <gtest/gtest.h>

#include "data/base_unit_config.h"

using namespace Torvane;
using Config::BaseUnitConfig;
using Data::StatType;

TEST(BaseUnitConfig, SetStatsDataTakesTheDocumentsStatsInOrderAndItsCost) {
    BaseUnitConfig config;
    // Fills the list first, so the size of 3 below shows that the document's stats replace these
    // ten and are not appended.
    config.FillDefaultStats();
    Data::UnitConfigData data;
    data.Cost = 27;
    data.UnitType = Data::UnitType::Death1;
    data.Stats = {{StatType::Damage, 58}, {StatType::Health, 520}, {StatType::CritChance, 0.2f}};
    config.SetStatsData(data);
    ASSERT_EQ(config.Stats().size(), 3u);
    EXPECT_EQ(config.Stats()[0].Type, StatType::Damage);
    EXPECT_FLOAT_EQ(config.Stats()[0].Value, 58);
    EXPECT_FLOAT_EQ(config.Stats()[0].startValue, 58);
    EXPECT_EQ(config.Stats()[1].Type, StatType::Health);
    EXPECT_EQ(config.Stats()[2].Type, StatType::CritChance);
    EXPECT_EQ(config.Cost(), 27);
    // The type is the key the document was found by, not something it sets.
    EXPECT_EQ(config.UnitType(), Data::UnitType::Skeleton1);

    // A document without stats empties the list; the three from the first call do not stay, and no
    // defaults step in.
    data.Stats.clear();
    config.SetStatsData(data);
    EXPECT_TRUE(config.Stats().empty());
}

TEST(BaseUnitConfig, FillDefaultStatsGivesTheTenBasicStatsInOrder) {
    BaseUnitConfig config;
    // A stat outside the ten defaults, so leftovers would show up in the size check.
    config.stats = {Stat(1, StatType::SpleshRadius)};
    config.FillDefaultStats();
    const std::pair<StatType, float> expected[] = {
        {StatType::Health, 500},     {StatType::MaxHealth, 500},      {StatType::Speed, 3},
        {StatType::Damage, 100},     {StatType::AttackDelay, 1},      {StatType::EnemyDetectRange, 10},
        {StatType::AttackRange, 3},  {StatType::Vampirism, 0},        {StatType::Armor, 0},
        {StatType::Evasion, 0},
    };
    ASSERT_EQ(config.Stats().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(config.Stats()[i].Type, expected[i].first) << i;
        EXPECT_FLOAT_EQ(config.Stats()[i].Value, expected[i].second) << i;
    }
}

TEST(BaseUnitConfig, GoldDamageFractionIsThePercentOverAHundred) {
    BaseUnitConfig config;
    config.goldDmgPercent = 25;
    EXPECT_FLOAT_EQ(config.goldDmgFraction(), 0.25f);
}
