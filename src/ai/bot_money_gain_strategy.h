#pragma once

#include <vector>

#include "engine/storage/json_record.h"

namespace Torvane {

/// The duel opponent's own income at one rank score: a one-time bonus at the start and a
/// payment every `moneyGainDelay` seconds on top of its buildings' income.
struct BotMoneyGainStrategy {
    int PlayerRank = 0;      // the lowest rank score the rule applies to
    int AdditionalGold = 0;  // paid once at the start (before the 100 the opponent gives up)
    int GoldPerSecond = 0;   // paid at every payment of the opponent's own income

    /// The rule for rank score `playerRank` among `strategies` (sorted by rising PlayerRank):
    /// the last entry whose PlayerRank is at most the score, the first when the score is below
    /// them all, and above the last entry a rule grown from it by one step per 25 points.
    /// Throws std::invalid_argument when `strategies` is empty.
    static BotMoneyGainStrategy ForRank(const std::vector<BotMoneyGainStrategy>& strategies, int playerRank);

    static constexpr int kRankStep = 25;             // rank points per step above the last rule
    static constexpr int kMaxAdditionalGold = 460;   // the grown bonus stops here
    static constexpr int kSteepRankLimit = 300;      // up to this score a step adds 10 gold, above it 5

    friend bool operator==(const BotMoneyGainStrategy&, const BotMoneyGainStrategy&) = default;
};

TORVANE_JSON_RECORD(BotMoneyGainStrategy, PlayerRank, AdditionalGold, GoldPerSecond)

}  // namespace Torvane
