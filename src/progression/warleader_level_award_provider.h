#pragma once

#include <vector>

#include "progression/award_data.h"
#include "data/warleader_stats.h"

namespace Torvane::Warleaders {

/// Turns a level-up into the awards the panel shows.
class WarleaderLevelAwardProvider {
public:
    /// One award per statistic that differs, in the panel's fixed order: mana, mana restore,
    /// castle range, castle attack speed (as a positive interval change), castle damage, income
    /// delay, start gold. Castle hit points give no award.
    static std::vector<AwardData> GetAwardsFromLevelUp(const WarleaderStats& previousLevel,
                                                       const WarleaderStats& newLevel);
};

}  // namespace Torvane::Warleaders
