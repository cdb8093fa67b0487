/*
 * Follows the user's selection through two bus events, keeping the last clicked building in
 * selectedBuilding. A click moves the selection, and a deselection event switches the current
 * building off.
 */
#include "buildings/building_select.h"

#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_clicked_event.h"
#include "core/events_bus/events/building_deselected_event.h"

namespace Torvane {

namespace {
namespace Events = Core::EventsBus::Events;
}

void BuildingSelect::Start() {
    auto& bus = Core::EventsBus::EventBusController::I().Bus();
    bus.Subscribe<Events::BuildingClickedEvent>(Engine::Delegate(this, &BuildingSelect::OnBuildingClicked));
    bus.Subscribe<Events::BuildingDeselectedEvent>(Engine::Delegate(this, &BuildingSelect::OnBuildingDeselected));
    subscribed = true;
}

void BuildingSelect::OnDestroy() {
    // Without a completed Start there is nothing to unsubscribe.
    if (!subscribed) return;
    auto& bus = Core::EventsBus::EventBusController::I().Bus();
    bus.Unsubscribe<Events::BuildingClickedEvent>(Engine::Delegate(this, &BuildingSelect::OnBuildingClicked));
    bus.Unsubscribe<Events::BuildingDeselectedEvent>(Engine::Delegate(this, &BuildingSelect::OnBuildingDeselected));
    subscribed = false;
}

void BuildingSelect::OnBuildingClicked(const Events::BuildingClickedEvent& event) {
    // The old building is deselected before the new one is selected, so a second click on the same
    // building leaves it selected; the other order would switch it off.
    if (BuildingBehavior* previous = selectedBuilding.Get(); previous && previous->Building())
        previous->Building()->Deselect();
    // An event without a behavior empties the selection.
    selectedBuilding = event.behavior;
    if (event.behavior && event.behavior->Building()) event.behavior->Building()->Select();
}

// The reference is kept, so SelectedBuilding() still returns this building afterwards, and the
// next click calls Deselect on it again.
void BuildingSelect::OnBuildingDeselected(const Events::BuildingDeselectedEvent&) {
    if (BuildingBehavior* current = selectedBuilding.Get(); current && current->Building())
        current->Building()->Deselect();
}

}  // namespace Torvane
