/*
 * Checks how BotMoneyGainStrategy::ForRank turns a player's rank into a start bonus and an income,
 * and how a rule is read from JSON. Within the table the last entry whose rank is not above the
 * player's applies; past the last entry the rule grows in steps of 25 ranks.
 */
#include "ai/bot_money_gain_strategy.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/json_utility.h"

namespace Torvane {
namespace {

struct RankCase {
    int rank;
    int additionalGold;
    int goldPerSecond;
};

// Each entry is {PlayerRank, AdditionalGold, GoldPerSecond}, in rising order of rank.
const std::vector<BotMoneyGainStrategy> kStrategies = {{0, 100, 1}, {50, 150, 2}, {100, 200, 3}};

// Rank 210 is 110 past the last entry, which makes 4 whole steps: 200 + 4 * 10 = 240 gold and 3 +
// 4 = 7 per second. At 301 all 8 steps count 5, not just those past 300: 200 + 8 * 5 = 240.
TEST(BotMoneyGainStrategy, RuleForRankWalksTheEntriesAndGrowsPastTheLast) {
    const RankCase cases[] = {
        {0, 100, 1},    {49, 100, 1},   {50, 150, 2},  {99, 150, 2},  {100, 200, 3},
        {124, 200, 3},  // above the last, but less than one step
        {125, 210, 4},  {210, 240, 7},  // 4 steps of 10
        {300, 280, 11}, {301, 240, 11},  // above 300 a step adds 5
        {410, 260, 15},                  // 12 steps of 5
    };
    for (const RankCase& c : cases) {
        const BotMoneyGainStrategy rule = BotMoneyGainStrategy::ForRank(kStrategies, c.rank);
        EXPECT_EQ(rule.AdditionalGold, c.additionalGold) << "rank " << c.rank;
        EXPECT_EQ(rule.GoldPerSecond, c.goldPerSecond) << "rank " << c.rank;
    }
}

// At 5000 there are 196 steps of 5, so 440 + 980 is cut to 460.
TEST(BotMoneyGainStrategy, GrownBonusStopsAt460) {
    const std::vector<BotMoneyGainStrategy> rich = {{100, 440, 3}};
    EXPECT_EQ(BotMoneyGainStrategy::ForRank(rich, 200).AdditionalGold, 460);  // 440 + 40
    EXPECT_EQ(BotMoneyGainStrategy::ForRank(rich, 200).GoldPerSecond, 7);     // income is not capped
    EXPECT_EQ(BotMoneyGainStrategy::ForRank(rich, 5000).AdditionalGold, 460);
}

TEST(BotMoneyGainStrategy, ScoreBelowEveryEntryTakesTheFirst) {
    const std::vector<BotMoneyGainStrategy> late = {{20, 120, 1}, {60, 160, 2}};
    EXPECT_EQ(BotMoneyGainStrategy::ForRank(late, 5), late[0]);
    EXPECT_EQ(BotMoneyGainStrategy::ForRank(late, 60), late[1]);
}

TEST(BotMoneyGainStrategy, NoRulesIsAContractFailure) {
    EXPECT_THROW(BotMoneyGainStrategy::ForRank({}, 0), std::invalid_argument);
}

// A field absent from the record reads as zero.
TEST(BotMoneyGainStrategy, ReadsFromItsJsonRecord) {
    EXPECT_EQ(Engine::JsonUtility::FromJson<BotMoneyGainStrategy>(
                  R"({"PlayerRank":50,"AdditionalGold":150,"GoldPerSecond":2})"),
              (BotMoneyGainStrategy{50, 150, 2}));
    EXPECT_EQ(Engine::JsonUtility::FromJson<BotMoneyGainStrategy>(R"({"PlayerRank":100})"),
              (BotMoneyGainStrategy{100, 0, 0}));
}

}  // namespace
}  // namespace Torvane
