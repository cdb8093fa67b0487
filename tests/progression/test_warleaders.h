/*
 * Makes small warleader configurations with predictable numbers for tests. Thresholds go in as a
 * list, each becomes one level with its own stats, and two warleaders built this way form the
 * whole configuration.
 */
#pragma once

#include <memory>
#include <vector>

#include "progression/warleaders_config.h"

namespace Torvane::Testing {

/// A level block whose fields all grow with `n`, so every level differs from the one before.
inline Warleaders::WarleaderStats StatsForLevel(int n) {
    // Level 1 gets 110 mana, 350 gold, 50 castle damage and 4200 castle health. MoneyGainSpeed,
    // CastleAttackDistance and CastleAttackSpeed are the same at every level.
    Warleaders::WarleaderStats s;
    s.StartMana = 100 + 10 * n;
    s.ManaRestore = 1.5f + 0.25f * static_cast<float>(n);
    s.StartGold = 300 + 50 * n;
    s.MoneyGainSpeed = 5;
    s.CastleDamage = 45 + 5 * n;
    s.CastleAttackDistance = 12;
    s.CastleAttackSpeed = 1.5f;
    s.CastleHP = 4000 + 200 * n;
    return s;
}

inline Warleaders::WarleaderConfig MakeWarleaderConfig(Warleaders::WarleaderId id, Race race,
                                                        const std::vector<int>& thresholds) {
    Warleaders::WarleaderConfig config;
    config.Id = id;
    config.Race = race;
    config.Avatar = race == Race::Kingdom ? "WarleaderKingdom" : "WarleaderImmortals";
    // The index is zero-based and levels start at 1, so with the default thresholds element 2
    // holds 300 and the stats of level 3.
    for (std::size_t i = 0; i < thresholds.size(); ++i)
        config.Levels.push_back({thresholds[i], StatsForLevel(static_cast<int>(i) + 1)});
    return config;
}

/// Both warleaders with the same thresholds (level 1 at element 0).
inline std::shared_ptr<const Warleaders::WarleadersConfig> MakeWarleadersConfig(
    const std::vector<int>& thresholds = {0, 100, 300, 600}) {
    auto config = std::make_shared<Warleaders::WarleadersConfig>();
    // Warleader1 must stay first, because tests reach it as element 0.
    config->_warleaderConfigs.push_back(MakeWarleaderConfig(Warleaders::WarleaderId::Warleader1, Race::Kingdom, thresholds));
    config->_warleaderConfigs.push_back(
        MakeWarleaderConfig(Warleaders::WarleaderId::Warleader2, Race::Immortals, thresholds));
    return config;
}

}  // namespace Torvane::Testing
