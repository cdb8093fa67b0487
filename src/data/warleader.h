#pragma once

#include <memory>

#include "data/warleader_config.h"
#include "data/warleader_id.h"
#include "data/warleader_stats.h"
#include "data/warleaders_data.h"

namespace Torvane::Warleaders {

/// A live warleader: experience and level between matches, and the statistics its side uses
/// in battle. Shared (std::shared_ptr) by the progress controller and the game sets, so a
/// level-up shows wherever the warleader is held.
class Warleader {
public:
    /// Experience 0 at level 1. Throws std::invalid_argument when `config` is null or has no levels.
    explicit Warleader(std::shared_ptr<const WarleaderConfig> config);
    /// Id, experience and level from the stored record. Throws std::invalid_argument when
    /// `config` is null or the stored level lies outside 1 to the number of levels.
    Warleader(std::shared_ptr<const WarleaderConfig> config, const WarleaderData& data);
    /// Only the statistics (a side that plays one fixed block): no configuration, level 0, and
    /// experience changes nothing about it.
    explicit Warleader(const WarleaderStats& stats);

    int Experience() const { return experience; }
    int Level() const { return level; }
    WarleaderId Id() const { return id; }
    /// Null for a warleader built from bare statistics.
    const WarleaderConfig* Config() const { return config.get(); }
    /// The current level's block of the configuration itself (not a copy).
    const WarleaderStats& WarleadersStats() const { return *stats; }
    /// The threshold of the level after the current one; the current level's at the last level;
    /// 0 without levels.
    int NextLevelExperience() const;

    /// Adds the experience and gains at most one level when the next threshold is met.
    /// Throws std::invalid_argument for a negative amount: experience never goes down.
    void GiveExperience(int givenExperience, bool& newLevelAchieved);
    /// One level up. Throws std::logic_error at the last level.
    void LevelUp();

private:
    int LevelCount() const;

    int experience = 0;
    std::shared_ptr<const WarleaderStats> stats;
    int level = 0;
    std::shared_ptr<const WarleaderConfig> config;
    WarleaderId id = WarleaderId::Warleader1;
};

}  // namespace Torvane::Warleaders
