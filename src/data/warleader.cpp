/*
 * Tracks a warleader's level, experience total and current stat block. Both configuration
 * constructors check the configuration, then point stats into it; GiveExperience adds to the total
 * and calls LevelUp, which moves stats to the next block. A warleader built from bare stats has no
 * configuration and therefore no levels.
 */
#include "data/warleader.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace Torvane::Warleaders {

namespace {
std::string Describe(WarleaderId id) { return "Warleader" + std::to_string(static_cast<int>(id) + 1); }

// Returns its argument so the check can run inside a member initialiser, before the first level is
// read.
const std::shared_ptr<const WarleaderConfig>& Checked(const std::shared_ptr<const WarleaderConfig>& config) {
    if (!config) throw std::invalid_argument("Warleader: config is null");
    if (config->Levels.empty())
        throw std::invalid_argument("Warleader: the configuration of " + Describe(config->Id) + " has no levels");
    return config;
}

// The block of a level, sharing the configuration's ownership.
std::shared_ptr<const WarleaderStats> StatsOf(const std::shared_ptr<const WarleaderConfig>& config, int level) {
    // Points at one block but shares ownership of the whole configuration, so the block can't
    // outlive it. Levels count from 1: level 3 reads Levels[2].
    return std::shared_ptr<const WarleaderStats>(config, &config->Levels[static_cast<std::size_t>(level - 1)].Stats);
}
}  // namespace

// Members initialise in declaration order, so stats must be declared before config, or config_
// would already be moved from when checked.
Warleader::Warleader(std::shared_ptr<const WarleaderConfig> config_)
    : stats(StatsOf(Checked(config_), 1)), level(1), config(std::move(config_)) {
    id = config->Id;
}

Warleader::Warleader(std::shared_ptr<const WarleaderConfig> config_, const WarleaderData& data) {
    Checked(config_);
    const int count = static_cast<int>(config_->Levels.size());
    if (data.Level < 1 || data.Level > count)
        throw std::invalid_argument("Warleader: stored level " + std::to_string(data.Level) + " of " +
                                    Describe(data.Id) + " lies outside 1 to " + std::to_string(count));
    experience = data.Experience;
    level = data.Level;
    stats = StatsOf(config_, level);
    config = std::move(config_);
    id = data.Id;
}

Warleader::Warleader(const WarleaderStats& stats_) : stats(std::make_shared<const WarleaderStats>(stats_)) {}

int Warleader::LevelCount() const { return config ? static_cast<int>(config->Levels.size()) : 0; }

int Warleader::NextLevelExperience() const {
    const int count = LevelCount();
    if (count == 0) return 0;
    // Levels[level] is the next level's entry. With 5 levels, level 2 reads Levels[2], the entry
    // of level 3; level 5 stays on Levels[4], its own.
    const int index = level < count ? level : count - 1;
    return config->Levels[static_cast<std::size_t>(index)].RequiredExperience;
}

void Warleader::GiveExperience(int givenExperience, bool& newLevelAchieved) {
    if (givenExperience < 0)
        throw std::invalid_argument("Warleader::GiveExperience: givenExperience is negative (" +
                                    std::to_string(givenExperience) + ")");
    // A tampered store could hold a total near the limit; stop there rather than wrap around.
    const bool overflows = experience > 0 && givenExperience > std::numeric_limits<int>::max() - experience;
    // The test for a positive total keeps the subtraction itself from overflowing. With 10 left
    // below the limit, a gain of 25 stops at the limit.
    experience = overflows ? std::numeric_limits<int>::max() : experience + givenExperience;
    newLevelAchieved = false;
    // The total is not reduced by levelling, and one call raises at most one level, even when the
    // total covers two.
    if (level < LevelCount() && experience >= config->Levels[static_cast<std::size_t>(level)].RequiredExperience) {
        LevelUp();
        newLevelAchieved = true;
    }
}

void Warleader::LevelUp() {
    if (level >= LevelCount())
        throw std::logic_error("Warleader::LevelUp: " + Describe(id) + " is already at its last level");
    ++level;
    stats = StatsOf(config, level);
}

}  // namespace Torvane::Warleaders
