/*
 * Turns the fixed building names of the duel's computer side into configuration pointers found
 * among the game's assets, and hands the AI controller one list per race.
 */
#include "content/duel_opponent_content.h"

#include "ai/game_ai_controller.h"
#include "data/base_building_config.h"
#include "engine/debug.h"
#include "match/game_assets.h"

namespace Torvane::Content {

std::vector<Config::BaseBuildingConfig*> DuelOpponentContent::Buildings(std::span<const std::string_view> names) {
    std::vector<Config::BaseBuildingConfig*> found;
    for (std::string_view name : names) {
        if (auto* config = GameAssets::I().Find<Config::BaseBuildingConfig>(name))
            found.push_back(config);
        else
            Engine::Debug::LogError("DuelOpponentContent: no building configuration \"{}\"; the opponent plays without it",
                                    name);
    }
    // Keeps the order of `names` and any repeats; it is shorter when a name is unknown and empty
    // when none is found.
    return found;
}

void DuelOpponentContent::Apply(GameAIController& opponent) {
    opponent.allienceBuildings = Buildings(kKingdomBuildings);
    opponent.immortalsBuildings = Buildings(kImmortalsBuildings);
}

}  // namespace Torvane::Content
