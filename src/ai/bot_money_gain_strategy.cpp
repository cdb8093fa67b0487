/*
 * Picks the opponent's income rule for a rank score.
 */
#include "ai/bot_money_gain_strategy.h"

#include <algorithm>
#include <stdexcept>

namespace Torvane {

BotMoneyGainStrategy BotMoneyGainStrategy::ForRank(const std::vector<BotMoneyGainStrategy>& strategies,
                                                   int playerRank) {
    if (strategies.empty()) throw std::invalid_argument("BotMoneyGainStrategy.ForRank: strategies is empty");
    const BotMoneyGainStrategy& last = strategies.back();
    if (playerRank > last.PlayerRank) {
        // Whole steps only: above a last rule of {600, 340, 7}, rank 660 gives 60 / 25 = 2 steps,
        // so 340 + 5 * 2 = 350 gold and 9 per payment.
        const int steps = (playerRank - last.PlayerRank) / kRankStep;
        const int bonusStep = playerRank <= kSteepRankLimit ? 10 : 5;
        BotMoneyGainStrategy grown;
        grown.PlayerRank = playerRank;
        grown.AdditionalGold = std::min(last.AdditionalGold + bonusStep * steps, kMaxAdditionalGold);
        grown.GoldPerSecond = last.GoldPerSecond + steps;
        return grown;
    }
    // Starting at the first entry covers scores below them all; later matches overwrite earlier
    // ones, which needs the rising order.
    const BotMoneyGainStrategy* chosen = &strategies.front();
    for (const BotMoneyGainStrategy& strategy : strategies)
        if (strategy.PlayerRank <= playerRank) chosen = &strategy;
    return *chosen;
}

}  // namespace Torvane
