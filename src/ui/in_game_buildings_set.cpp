/*
 * Keeps the list of buildings the user takes into battle in step with the slots, the player's game
 * set, its keeper and the stored choice. A game set arrives from the race service at the start or
 * is built when a race is chosen, and both ways lead through TakeGameSet, which refills
 * everything. A dropped card changes a single entry, and only while a slot has declared itself
 * active. The position of a slot in buildingButtons is also its index in the list.
 */
#include "ui/in_game_buildings_set.h"

#include <algorithm>
#include <utility>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_added_to_set_event.h"
#include "core/events_bus/events/race_chosen_event.h"
#include "core/manager_lookup.h"
#include "core/state/app_state_controller.h"
#include "data/race_config.h"
#include "engine/core/debug.h"
#include "data/player_game_set.h"
#include "progression/user_progress_controller.h"
#include "progression/i_race_service.h"
#include "ui/in_game_building_button.h"

namespace Torvane {

namespace {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::BuildingAddedToSetEvent;

}  // namespace

void InGameBuildingsSet::Awake() {
    auto* controller = Core::State::AppStateController::I();
    if (!controller || !controller->CurrentState()) {
        Engine::Debug::LogError("InGameBuildingsSet '{}': no current application state to register in", name());
        return;
    }
    // Registers with whichever state is current now, so that state must be entered before this
    // object wakes.
    controller->CurrentState()->GetManagerHolder().AddManager(this);
}

void InGameBuildingsSet::Start() {
    auto& bus = EventBusController::I().Bus();
    // Subscribed ahead of the service lookup, so a race chosen later still fills the slots when no
    // service was found here.
    bus.Subscribe<RaceChosenEvent>(Engine::Delegate(this, &InGameBuildingsSet::OnRaceChosen));
    bus.Subscribe<BuildingAddedToSetEvent>(Engine::Delegate(this, &InGameBuildingsSet::OnBuildingAdded));
    subscribed = true;
    IRaceService* races = Core::FindManager<IRaceService>(
        Core::GlobalRegistry(), "InGameBuildingsSet '{}': no race service in the global registry; the slots stay empty",
        name());
    if (!races) return;
    TakeGameSet(races->GetUserGameSet());
}

void InGameBuildingsSet::OnDestroy() {
    if (!subscribed) return;
    auto& bus = EventBusController::I().Bus();
    bus.Unsubscribe<RaceChosenEvent>(Engine::Delegate(this, &InGameBuildingsSet::OnRaceChosen));
    bus.Unsubscribe<BuildingAddedToSetEvent>(Engine::Delegate(this, &InGameBuildingsSet::OnBuildingAdded));
}

void InGameBuildingsSet::ChangeActiveButton(InGameBuildingButton* button) { activeBuildingButton = button; }

void InGameBuildingsSet::TakeGameSet(std::shared_ptr<Torvane::PlayerGameSet> set) {
    if (!set) {
        Engine::Debug::LogError("InGameBuildingsSet '{}': the race service has no user game set; the slots stay "
                                "as they are",
                                name());
        return;
    }
    playerGameSet = std::move(set);
    inGameBuildingSet = buildingSetService.GetIngameBuildingConfigs(playerGameSet->Race());
    // The buildings go into the game set first, so the keeper below receives it already filled.
    playerGameSet->SetIngameBuildingSet(inGameBuildingSet);
    if (auto* keeper = Core::FindManager<IPlayerGameSetController>(
            Core::GlobalRegistry(),
            "InGameBuildingsSet '{}': no PlayerGameSetController in the global registry; the battle will not see this "
            "set",
            name()))
        keeper->SetGameSet(playerGameSet);
    // A stored index the race's list no longer has leaves its slot empty rather than
    // showing the previous race's building.
    const std::size_t slots =
        std::min(buildingButtons.size(), static_cast<std::size_t>(std::max(numOfBuildingsInGame, 0)));
    // The slot count is the smaller of the buttons present and numOfBuildingsInGame, with a
    // negative number taken as 0. With three slots and two stored buildings, slots 0 and 1 get
    // theirs and slot 2 gets null, which clears it.
    for (std::size_t i = 0; i < slots; ++i)
        if (InGameBuildingButton* slot = buildingButtons[i].Get())
            slot->ChangeBuilding(i < inGameBuildingSet.size() ? inGameBuildingSet[i] : nullptr);
}

void InGameBuildingsSet::OnRaceChosen(const RaceChosenEvent& event) {
    const RaceConfig* race = event.UserRaceConfig();
    if (!race) {
        Engine::Debug::LogError("InGameBuildingsSet '{}': RaceChosenEvent carries no race configuration", name());
        return;
    }
    std::shared_ptr<Warleaders::Warleader> warleader;
    // Kingdom gets Warleader1 and any other race Warleader2; without the controller the warleader
    // stays null and the game set is still built.
    if (auto* progress = Core::FindManager<Warleaders::UserProgressController>(
            Core::GlobalRegistry(),
            "InGameBuildingsSet '{}': no UserProgressController in the global registry; the new game set has no "
            "warleader",
            name()))
        warleader = progress->GetUserWarleader(race->Race() == Race::Kingdom ? Warleaders::WarleaderId::Warleader1
                                                                             : Warleaders::WarleaderId::Warleader2);
    TakeGameSet(std::make_shared<Torvane::PlayerGameSet>(race->Race(), race->CastleConfig(), std::move(warleader)));
}

void InGameBuildingsSet::OnBuildingAdded(const BuildingAddedToSetEvent& event) {
    InGameBuildingButton* active = activeBuildingButton.Get();
    if (!active || !event.buildingConfig) return;
    // A building may stand in the set only once. This also means that a repeated event for the
    // same card does nothing more once the building has been entered.
    if (std::find(inGameBuildingSet.begin(), inGameBuildingSet.end(), event.buildingConfig) != inGameBuildingSet.end())
        return;
    const int index = IndexOf(active);
    if (index < 0) {
        Engine::Debug::LogError("InGameBuildingsSet '{}': the active slot is not one of buildingButtons", name());
        return;
    }
    // A slot beyond the end of the list cannot take a card: with two buildings, index 2 is refused
    // and nothing changes.
    if (static_cast<std::size_t>(index) >= inGameBuildingSet.size()) {
        Engine::Debug::LogError("InGameBuildingsSet '{}': slot {} has no entry in the set of {} buildings", name(),
                                index, inGameBuildingSet.size());
        return;
    }
    // The slot may wait for the race service before it shows the building, while the list changes
    // right away; that is why the duplicate check reads the list and not the slots.
    active->ChangeBuilding(event.buildingConfig);
    inGameBuildingSet[static_cast<std::size_t>(index)] = event.buildingConfig;
    if (playerGameSet) playerGameSet->SetIngameBuildingSet(inGameBuildingSet);
    if (auto* keeper = Core::FindManager<IPlayerGameSetController>(Core::GlobalRegistry()))
        keeper->ChangeBuilding(event.buildingConfig, static_cast<std::size_t>(index));
    // The choice is stored under a race, and without a game set there is no race to use.
    if (!playerGameSet) return;
    // Comes after the updates of the game set and the keeper, so a short list still counts for
    // this session and only the storing is skipped.
    if (inGameBuildingSet.size() < static_cast<std::size_t>(numOfBuildingsInGame)) {
        Engine::Debug::LogError("InGameBuildingsSet '{}': the set holds {} buildings instead of {}; the choice is "
                                "kept for this session but not stored",
                                name(), inGameBuildingSet.size(), numOfBuildingsInGame);
        return;
    }
    // Counterpart of the read in TakeGameSet, which asks for the buildings by the same race.
    buildingSetService.SetInGameBuildingConfigs(inGameBuildingSet, playerGameSet->Race());
}

// Expects a non-null button, since null would match the first unset slot; -1 means that the button
// is not in the list.
int InGameBuildingsSet::IndexOf(const InGameBuildingButton* button) const {
    for (std::size_t i = 0; i < buildingButtons.size(); ++i)
        if (buildingButtons[i].Get() == button) return static_cast<int>(i);
    return -1;
}

}  // namespace Torvane
