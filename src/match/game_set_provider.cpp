/*
 * Remembers the latest race choice heard on the event bus and, when asked to prepare, answers it
 * with a GameSetReadyEvent that carries both sides' sets. The player's set comes ready-made from
 * the PlayerGameSetController in the global registry, while the opponent's is built here on each
 * call. A race must have been chosen before PrepareGameSet is called, and only a successful call
 * uses the choice up.
 */
#include "match/game_set_provider.h"

#include "core/events_bus/event_bus_controller.h"
#include "data/events/game_set_ready_event.h"
#include "core/events_bus/events/restart_game_event.h"
#include "core/manager_lookup.h"
#include "data/race_config.h"
#include "data/race_set.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "data/player_game_set.h"
#include "match/player_game_set_controller.h"
#include "data/warleader.h"
#include "progression/warleaders_config.h"

namespace Torvane::MainMenu {

using Core::EventsBus::EventBusController;

void GameSetProvider::Awake() {
    EventBusController::I().Bus().Subscribe<RaceChosenEvent>(Engine::Delegate(this, &GameSetProvider::OnRaceChosen));
}

void GameSetProvider::Start() {
    playerGameSetController = Core::FindManager<PlayerGameSetController>(Core::GlobalRegistry());
}

void GameSetProvider::OnDestroy() {
    // Pairs with the subscription in Awake, so the bus holds no delegate to a destroyed provider.
    EventBusController::I().Bus().Unsubscribe<RaceChosenEvent>(Engine::Delegate(this, &GameSetProvider::OnRaceChosen));
}

// A later choice overwrites an earlier one, so the last race picked before PrepareGameSet counts.
void GameSetProvider::OnRaceChosen(const RaceChosenEvent& event) { raceChosenEvent = event; }

bool GameSetProvider::PrepareGameSet() {
    // An event may have arrived without a race config; that counts as no choice too.
    if (!raceChosenEvent || !raceChosenEvent->UserRaceConfig()) {
        Engine::Debug::LogError("Race has not been chosen");
        return false;
    }
    // The keeper is a launch object; should it have started after this provider, look again.
    if (!playerGameSetController)
        playerGameSetController = Core::FindManager<PlayerGameSetController>(Core::GlobalRegistry());
    PlayerGameSetController* controller = playerGameSetController.Get();
    std::shared_ptr<PlayerGameSet> playerSet = controller ? controller->PlayerGameSet() : nullptr;
    if (!playerSet) {
        Engine::Debug::LogError("GameSetProvider: no player game set (PlayerGameSetController.PlayerGameSet)");
        return false;
    }
    std::shared_ptr<PlayerGameSet> botSet = BotGameSet(*playerSet);
    if (!botSet) {
        Engine::Debug::LogError("No suitable race config for bot");
        return false;
    }
    EventBusController::I().Bus().Publish(Core::EventsBus::Events::GameSetReadyEvent(playerSet, botSet));
    // Reached only on success: the failing returns above keep the choice, so a retry needs no new
    // one, while another successful call does.
    raceChosenEvent.reset();
    return true;
}

std::shared_ptr<PlayerGameSet> GameSetProvider::BotGameSet(const PlayerGameSet& playerSet) const {
    const RaceConfig* chosen = raceChosenEvent ? raceChosenEvent->UserRaceConfig() : nullptr;
    // Takes the first config in the set's order that differs from the chosen one; a missing race
    // set leaves this null, and the caller then fails.
    const RaceConfig* found = nullptr;
    if (raceSet)
        for (const RaceConfig* config : raceSet->RaceConfigs())
            if (!config->Equals(chosen)) {
                found = config;
                break;
            }
    if (!found) return nullptr;

    // The opponent's race and warleader follow from the player's set, and the config found above
    // supplies only the castle. A Kingdom player meets Immortals with Warleader2; a player of
    // another race meets Kingdom with Warleader1.
    const bool userKingdom = playerSet.Race() == Race::Kingdom;
    const Race race = userKingdom ? Race::Immortals : Race::Kingdom;
    const auto id = userKingdom ? Warleaders::WarleaderId::Warleader2 : Warleaders::WarleaderId::Warleader1;
    const Warleaders::WarleaderConfig* entry = warleadersConfig ? warleadersConfig->GetWarleadersConfig(id) : nullptr;
    if (!entry || entry->Levels.empty()) {
        Engine::Debug::LogError(
            "GameSetProvider: warleadersConfig has no level (Levels) for the opponent's warleader {}",
            static_cast<int>(id));
        return nullptr;
    }
    // The check above guarantees that a first level exists. The warleader is a new object on each
    // call, so two prepared opponents do not share one.
    auto warleader = std::make_shared<Warleaders::Warleader>(entry->Levels.front().Stats);
    return std::make_shared<PlayerGameSet>(race, found->CastleConfig(), std::move(warleader));
}

void GameSetProvider::StartNewGame() { EventBusController::I().Bus().Publish(RestartGameEvent()); }

void GameSetProvider::ExitGame() { Engine::Application::Quit(); }

}  // namespace Torvane::MainMenu
