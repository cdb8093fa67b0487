/*
 * Feeds pairs of stat blocks to GetAwardsFromLevelUp and checks which differences become awards,
 * in what order and in which value field. Each test edits a copy of the level 1 block, so the
 * expected numbers are plain differences. Whole-number stats arrive in Value and fractional ones
 * in FloatValue, with the other field left at zero.
 */
#include "progression/warleader_level_award_provider.h"

#include <gtest/gtest.h>

#include "progression/test_warleaders.h"

using namespace Torvane;
using namespace Torvane::Warleaders;
using Awards::AwardType;

TEST(WarleaderLevelAwardProvider, IdenticalLevelsAndAHitPointRiseGiveNothing) {
    WarleaderStats before = Testing::StatsForLevel(1);
    EXPECT_TRUE(WarleaderLevelAwardProvider::GetAwardsFromLevelUp(before, before).empty());
    WarleaderStats sturdier = before;
    sturdier.CastleHP += 500;
    EXPECT_TRUE(WarleaderLevelAwardProvider::GetAwardsFromLevelUp(before, sturdier).empty());
}

TEST(WarleaderLevelAwardProvider, EveryChangeInThePanelsOrder) {
    WarleaderStats before = Testing::StatsForLevel(1);
    WarleaderStats after = before;
    // The stats are changed in a different order from the expected list, so the order of the
    // result has to come from the provider.
    after.StartGold += 40;
    after.MoneyGainSpeed -= 1;
    after.CastleDamage += 5;
    after.CastleAttackSpeed -= 0.5f;
    after.CastleAttackDistance += 1;
    after.ManaRestore += 0.25f;
    after.StartMana += 15;
    after.CastleHP += 200;
    // The castle's extra 200 hit points have no entry. MoneyGainSpeed keeps its sign and arrives
    // as -1, while the attack speed change of -0.5 arrives as 0.5.
    const std::vector<AwardData> expected = {
        {AwardType::MaxMana, 15, 0.0f},         {AwardType::ManaRestore, 0, 0.25f},
        {AwardType::CastleAttackRange, 1, 0.0f}, {AwardType::CastleAttackSpeed, 0, 0.5f},
        {AwardType::CastleDamage, 5, 0.0f},     {AwardType::GoldIncomeDelay, -1, 0.0f},
        {AwardType::StartGold, 40, 0.0f},
    };
    EXPECT_EQ(WarleaderLevelAwardProvider::GetAwardsFromLevelUp(before, after), expected);
}

TEST(WarleaderLevelAwardProvider, AttackSpeedIsShownAsAPositiveChangeEitherWay) {
    WarleaderStats before = Testing::StatsForLevel(1);
    for (float change : {-0.5f, 0.5f}) {
        WarleaderStats after = before;
        after.CastleAttackSpeed += change;
        auto awards = WarleaderLevelAwardProvider::GetAwardsFromLevelUp(before, after);
        ASSERT_EQ(awards.size(), 1u);
        EXPECT_EQ(awards[0].Award, AwardType::CastleAttackSpeed);
        EXPECT_FLOAT_EQ(awards[0].FloatValue, 0.5f);
        EXPECT_EQ(awards[0].Value, 0);
    }
}
