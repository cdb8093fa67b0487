/*
 * Builds the collection as the difference of two lists: the race's standard buildings minus those
 * already in the in-game set. Start subscribes to the bus, takes the user's race, reads both lists
 * and creates the cards. Choosing another race repeats the last two steps. Other events only
 * update the stored state or enable the canvas, since a swapped card changes its own content
 * without a refill.
 */
#include "ui/all_building_set.h"

#include <algorithm>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_added_to_set_event.h"
#include "core/events_bus/events/in_game_set_building_pressed_event.h"
#include "core/events_bus/events/race_chosen_event.h"
#include "core/events_bus/events/set_building_removed_event.h"
#include "core/state/app_state_controller.h"
#include "data/base_building_config.h"
#include "data/race_config.h"
#include "engine/ui/canvas.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "data/player_game_set.h"
#include "ui/all_building_button.h"
#include "progression/i_race_service.h"

namespace Torvane {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::BuildingAddedToSetEvent;

namespace {

template <typename T>
T* GlobalManager() {
    auto* controller = Core::State::AppStateController::I();
    return controller ? controller->GlobalManagerHolder().GetManager<T>() : nullptr;
}

// Buildings are matched by asset name, not by address, and null entries in the set are passed
// over.
bool HasNamed(const std::vector<Config::BaseBuildingConfig*>& set, const Config::BaseBuildingConfig& building) {
    return std::any_of(set.begin(), set.end(), [&](const Config::BaseBuildingConfig* b) {
        return b && b->assetName() == building.assetName();
    });
}

}  // namespace

void AllBuildingSet::Start() {
    auto& bus = EventBusController::I().Bus();
    bus.Subscribe<RaceChosenEvent>(Engine::Delegate(this, &AllBuildingSet::OnRaceChosen));
    bus.Subscribe<InGameSetBuildingPressedEvent>(Engine::Delegate(this, &AllBuildingSet::OnInGameSetBuildingPressed));
    bus.Subscribe<BuildingAddedToSetEvent>(Engine::Delegate(this, &AllBuildingSet::OnBuildingAdded));
    bus.Subscribe<SetBuildingRemovedEvent>(Engine::Delegate(this, &AllBuildingSet::OnSetBuildingRemoved));
    // Set before the early return below, so OnDestroy unsubscribes even if the collection stayed
    // empty. Because the subscriptions come first, a later race event can still fill it.
    subscribed = true;
    IRaceService* races = GlobalManager<IRaceService>();
    const auto set = races ? races->GetUserGameSet() : nullptr;
    if (!set) {
        Engine::Debug::LogError("AllBuildingSet '{}': no race service with a user game set; the collection stays empty",
                                name());
        return;
    }
    // ReadLists queries both sources by `race`, so it has to be set first, and Fill needs both
    // lists.
    race = set->Race();
    ReadLists();
    Fill();
}

void AllBuildingSet::OnDestroy() {
    if (!subscribed) return;
    auto& bus = EventBusController::I().Bus();
    bus.Unsubscribe<RaceChosenEvent>(Engine::Delegate(this, &AllBuildingSet::OnRaceChosen));
    bus.Unsubscribe<InGameSetBuildingPressedEvent>(Engine::Delegate(this, &AllBuildingSet::OnInGameSetBuildingPressed));
    bus.Unsubscribe<BuildingAddedToSetEvent>(Engine::Delegate(this, &AllBuildingSet::OnBuildingAdded));
    bus.Unsubscribe<SetBuildingRemovedEvent>(Engine::Delegate(this, &AllBuildingSet::OnSetBuildingRemoved));
}

void AllBuildingSet::ReadLists() {
    auto* standard = GlobalManager<IStandartBuildingsProvider>();
    // Without a provider the list is emptied, so no cards of an earlier race are built from it.
    standartBuildingSet = standard ? standard->GetStandartBuildings(race) : std::vector<Config::BaseBuildingConfig*>{};
    if (!standard) Engine::Debug::LogError("AllBuildingSet '{}': no standard building list in the global registry", name());
    currentBuildingSet = setService.GetIngameBuildingConfigs(race);
}

void AllBuildingSet::Fill() {
    // Old cards leave the layout at once; they are destroyed at the end of the frame.
    std::vector<Engine::Transform*> old(transform().children().begin(), transform().children().end());
    // Detaching a child changes the parent's child list, which is why the loop runs over a copy.
    for (Engine::Transform* child : old) {
        child->SetParent(nullptr, false);
        child->gameObject().SetActive(false);
        Engine::World::Destroy(&child->gameObject());
    }
    allBuildingButtons.clear();
    if (buttonTemplate.empty()) {
        Engine::Debug::LogError("AllBuildingSet '{}': buttonTemplate is not set", name());
        return;
    }
    int position = 0;
    for (Config::BaseBuildingConfig* building : standartBuildingSet) {
        // Skipped buildings do not use up a position. With standard buildings A, B and C and B in
        // the set, A gets position 0 and C gets 1, so the indices have no gaps.
        if (!building || HasNamed(currentBuildingSet, *building)) continue;
        Engine::GameObject& object = Engine::World::Instantiate(buttonTemplate, &transform());
        object.name = "Card" + std::to_string(position);
        AllBuildingButton* button = object.GetComponent<AllBuildingButton>();
        if (!button) {
            Engine::Debug::LogError("AllBuildingSet '{}': the buttonTemplate has no AllBuildingButton", name());
            return;
        }
        // The card needs the template itself, as it makes its placeholder from it when a drag
        // begins.
        button->buttonTemplate = buttonTemplate;
        button->Init(building, position++);
        allBuildingButtons.emplace_back(button);
    }
}

void AllBuildingSet::OnInGameSetBuildingPressed(const InGameSetBuildingPressedEvent&) {
    if (Engine::Canvas* c = canvas.Get()) c->SetEnabled(true);
}

void AllBuildingSet::OnSetBuildingRemoved(const SetBuildingRemovedEvent& event) {
    removedBuildingConfig = event.buildingConfig;
    // Only the list is refreshed here. The placeholder of the drag receives the same event and
    // shows the returned building, or goes away if there is none.
    currentBuildingSet = setService.GetIngameBuildingConfigs(race);
}

// Remembers the position of the card whose building was last offered to the set.
void AllBuildingSet::OnBuildingAdded(const BuildingAddedToSetEvent& event) { buttonIndex = event.index; }

void AllBuildingSet::OnRaceChosen(const RaceChosenEvent& event) {
    const RaceConfig* config = event.UserRaceConfig();
    // Choosing the same race again keeps the present cards, along with any swaps made in them.
    if (!config || config->Race() == race) return;
    race = config->Race();
    ReadLists();
    Fill();
}

}  // namespace Torvane
