#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "ai/bot_money_gain_strategy.h"

namespace Torvane {
class GameAIController;
namespace Config {
class BaseBuildingConfig;
}
}  // namespace Torvane

namespace Torvane::Content {

/// The duel's computer side as the duel scene sets it up: per race, the lists it draws its
/// three buildings for the match from, and the dials of its strength. Only buildings that
/// field units are on the lists, so every draw is an army, and no draw holds a barrel
/// (barrels only ever pay or help the user) or a tower (it builds blind, on the next free
/// point). docs/balance.md gives the numbers' reasons and what they measure to.
class DuelOpponentContent {
public:
    /// The Gryphon aviary twice: drawn more often, and picked more often once drawn.
    static constexpr std::string_view kKingdomBuildings[] = {"Tent", "GryphonAviary", "GryphonAviary",
                                                             "AltarOfKings", "BallistaAngar"};
    static constexpr std::string_view kImmortalsBuildings[] = {"Graveyard", "SpiritTower", "AxeBarrack",
                                                               "AltarOfDarkness", "FallenSoulAviary"};

    static constexpr float kStartDelay = 5.0f;                  // the user places first
    static constexpr float kStartBuildingUpgradeChance = 10.0f;  // percent, once four stand
    static constexpr float kMaxBuildingStashDelta = 40.0f;      // gold it may build on credit
    static constexpr float kMoneyGainDelay = 1.0f;              // its own income every second

    /// Income by rank: a small start bonus (the start gold is the warleader's 300 + bonus
    /// - 100) and a steady income, both a little larger with the rating.
    static std::vector<BotMoneyGainStrategy> MoneyGainStrategies();

    /// The building configurations named, in order; a missing one is logged and left out.
    static std::vector<Config::BaseBuildingConfig*> Buildings(std::span<const std::string_view> names);
    /// Gives the opponent both lists and every dial above.
    static void Apply(GameAIController& opponent);
};

}  // namespace Torvane::Content
