/*
 * Builds the scripted bot as one tree of objects: the places it builds on, an object per build
 * order with a child per step, and the controller and behaviour that use them. Add lays out the
 * places first, because the steps store pointers to their transforms, then turns the table from
 * BuildOrders into strategies. The tree stays inactive while its fields are filled and is switched
 * on last. Place numbers in the table are indices into the places Add creates, so the two have to
 * change together.
 */
#include "content/scenes/bot_opponent_parts.h"

#include <stdexcept>
#include <string>

#include "ai/bot_behaviour.h"
#include "ai/bot_build_point.h"
#include "ai/bot_controller.h"
#include "content/harness/battle_sandbox.h"
#include "data/base_building_config.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "match/game_assets.h"
#include "progression/warleaders_config_loader.h"

namespace Torvane::Content {

using namespace Torvane::Engine;

namespace {

constexpr int kSitesPerRow = 6;  // SandboxLayout::BuildingSite's rows

// Counts the rows by asking for the first site of each until BuildingSite throws. If site 12 is
// the first one refused, rows 0 and 1 exist and the result is 2. Only std::invalid_argument ends
// the loop; another exception passes on to the caller.
int SiteRows(Torvane::Team team) {
    int rows = 0;
    for (;; ++rows) {
        try {
            SandboxLayout::BuildingSite(team, rows * kSitesPerRow);
        } catch (const std::invalid_argument&) {
            return rows;
        }
    }
}

GameObject& Child(GameObject& parent, const std::string& name) {
    GameObject& go = World::CreateGameObject(name);
    go.transform().SetParent(&parent.transform(), false);
    return go;
}

}  // namespace

const std::vector<BotBuildOrder>& BotOpponentParts::BuildOrders() {
    // Places 0-3 are the row by the castle, 4-7 the row in front of it.
    static const std::vector<BotBuildOrder> orders = {
        // Immortals: a wall of skeletons, then axes and souls behind a tower.
        {{{"Graveyard", 4}, {"Graveyard", 5}, {"SpiritTower", 0}, {"AxeBarrack", 1}, {"Graveyard", 6},
          {"MageTower", 7}, {"FallenSoulAviary", 2}, {"AltarOfDarkness", 3}}},
        // Immortals: axes and souls early, towers at the front.
        {{{"AxeBarrack", 0}, {"FallenSoulAviary", 1}, {"Graveyard", 4}, {"MageTower", 5}, {"SpiritTower", 2},
          {"FallenSoulAviary", 3}, {"Hammer", 6}, {"AltarOfDarkness", 7}}},
        // Kingdom: knights first, gryphons and a ballista behind them.
        {{{"Tent", 4}, {"Tent", 5}, {"GryphonAviary", 0}, {"AltarOfKings", 1}, {"MageTower", 6},
          {"BallistaAngar", 2}, {"Tent", 7}, {"Hammer", 3}}},
        // Kingdom: a mixed army, rockets once it stands.
        {{{"Tent", 0}, {"AltarOfKings", 1}, {"GryphonAviary", 4}, {"Hammer", 5}, {"Tent", 2},
          {"RocketScience", 6}, {"GryphonAviary", 3}, {"BallistaAngar", 7}}},
    };
    return orders;
}

BotController& BotOpponentParts::Add() {
    GameObject& botObject = World::CreateGameObject("BotController");
    botObject.SetActive(false);

    std::vector<Transform*> places;
    const int lastRow = SiteRows(Torvane::Team::Team2) - 1;
    GameObject& placesObject = Child(botObject, "Places");
    for (int i = 0; i < kPlaces; ++i) {
        // Places 0-3 fall on the last row and 4-7 on the row before it, in columns 1-4, so columns
        // 0 and 5 stay free. With two rows lastRow is 1, and place 5 gets row 0, column 2, which
        // is site 2. With fewer than two rows the row number would turn negative.
        const int row = lastRow - i / 4, column = 1 + i % 4;
        GameObject& place = Child(placesObject, "Place" + std::to_string(i));
        place.transform().SetPosition(SandboxLayout::BuildingSite(Torvane::Team::Team2, row * kSitesPerRow + column));
        places.push_back(&place.transform());
    }

    auto& bot = botObject.AddComponent<BotController>();
    GameObject& strategiesObject = Child(botObject, "Strategies");
    int index = 0;
    for (const BotBuildOrder& order : BuildOrders()) {
        GameObject& strategyObject = Child(strategiesObject, "Strategy" + std::to_string(index++));
        BotStrategy strategy;
        for (const BotBuildOrder::Step& step : order.steps) {
            GameObject& stepObject = Child(strategyObject, step.building);
            auto& point = stepObject.AddComponent<BotBuildPoint>();
            // at() throws for a place outside 0-7 instead of reading past the list.
            point.Point = places.at(static_cast<std::size_t>(step.place));
            point.BuildingConfig = GameAssets::I().Find<Config::BaseBuildingConfig>(step.building);
            if (!point.BuildingConfig)
                Debug::LogError("BotController: no building asset \"{}\"; the step is skipped", step.building);
            strategy.buildSteps.emplace_back(&point);
        }
        bot.botStrategies.push_back(std::move(strategy));
    }
    auto& behaviour = botObject.AddComponent<BotBehaviour>();
    behaviour.botController = &bot;
    bot.botBehaviour = &behaviour;
    // Goes with the order of BuildOrders: two strategies for the Immortals at 0-1, then two for
    // the Kingdom at 2-3.
    bot.strategiesForRace = kStrategiesForRace;
    bot.turnTime = kTurnTime;
    bot.standartProbabilityOfBuild = kProbabilityOfBuild;
    bot.warleadersConfig = Warleaders::WarleadersConfigLoader::LoadShipped();
    botObject.SetActive(true);
    return bot;
}

}  // namespace Torvane::Content
