/*
 * Compares two statistic blocks field by field and lists what changed. Both lambdas append to the
 * same vector, so the order of the calls below is the order of the awards, and equal blocks give
 * an empty list.
 */
#include "progression/warleader_level_award_provider.h"

#include <cmath>

namespace Torvane::Warleaders {

using Awards::AwardType;

std::vector<AwardData> WarleaderLevelAwardProvider::GetAwardsFromLevelUp(const WarleaderStats& previousLevel,
                                                                         const WarleaderStats& newLevel) {
    std::vector<AwardData> awards;
    auto whole = [&](int before, int after, AwardType type) {
        // The change keeps its sign: an interval going from 10 to 8 gives -2. Whole amounts fill
        // the integer slot and leave the float at zero.
        if (after != before) awards.push_back({type, after - before, 0.0f});
    };
    auto fraction = [&](float before, float after, AwardType type, bool magnitude) {
        if (after == before) return;
        const float change = after - before;
        // Going from 2.0 to 1.5 is a change of -0.5, stored as 0.5 when magnitude is set.
        awards.push_back({type, 0, magnitude ? std::fabs(change) : change});
    };
    whole(previousLevel.StartMana, newLevel.StartMana, AwardType::MaxMana);
    fraction(previousLevel.ManaRestore, newLevel.ManaRestore, AwardType::ManaRestore, false);
    whole(previousLevel.CastleAttackDistance, newLevel.CastleAttackDistance, AwardType::CastleAttackRange);
    // A shorter interval is the improvement; the panel shows it as a positive amount.
    fraction(previousLevel.CastleAttackSpeed, newLevel.CastleAttackSpeed, AwardType::CastleAttackSpeed, true);
    whole(previousLevel.CastleDamage, newLevel.CastleDamage, AwardType::CastleDamage);
    whole(previousLevel.MoneyGainSpeed, newLevel.MoneyGainSpeed, AwardType::GoldIncomeDelay);
    whole(previousLevel.StartGold, newLevel.StartGold, AwardType::StartGold);
    return awards;
}

}  // namespace Torvane::Warleaders
