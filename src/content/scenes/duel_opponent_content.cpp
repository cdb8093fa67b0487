/*
 * Fills an opponent controller with the duel's settings. Apply looks up both races' building names
 * in the game assets and copies the header's constants and the income table into the controller's
 * fields.
 */
#include "content/scenes/duel_opponent_content.h"

#include "ai/game_ai_controller.h"
#include "data/base_building_config.h"
#include "engine/core/debug.h"
#include "match/game_assets.h"

namespace Torvane::Content {

std::vector<BotMoneyGainStrategy> DuelOpponentContent::MoneyGainStrategies() {
    return {{0, 10, 7}, {100, 12, 7}, {200, 15, 7}, {300, 18, 7}, {400, 21, 7}, {500, 25, 7}, {600, 30, 8}};
}

// Repeated names give repeated pointers, which is how the doubled GryphonAviary keeps its double
// weight in the draw. A missing asset shortens the list and leaves no null in it.
std::vector<Config::BaseBuildingConfig*> DuelOpponentContent::Buildings(std::span<const std::string_view> names) {
    std::vector<Config::BaseBuildingConfig*> found;
    for (std::string_view name : names) {
        if (auto* config = GameAssets::I().Find<Config::BaseBuildingConfig>(name))
            found.push_back(config);
        else
            Engine::Debug::LogError("DuelOpponentContent: no building configuration \"{}\"; the opponent plays without it",
                                    name);
    }
    return found;
}

// Each field is assigned, not added to, so a second call leaves the same settings.
void DuelOpponentContent::Apply(GameAIController& opponent) {
    opponent.allienceBuildings = Buildings(kKingdomBuildings);
    opponent.immortalsBuildings = Buildings(kImmortalsBuildings);
    opponent.startDelay = kStartDelay;
    opponent.startBuildingUpgradeChance = kStartBuildingUpgradeChance;
    opponent.maxBuildingStashDelta = kMaxBuildingStashDelta;
    opponent.moneyGainDelay = kMoneyGainDelay;
    opponent.botMoneyGainStrategies = MoneyGainStrategies();
}

}  // namespace Torvane::Content
