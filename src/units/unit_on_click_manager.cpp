/*
 * Subscribes two handlers to the event bus in Start and removes them in OnDestroy, while the
 * handlers themselves only discard their arguments.
 */
#include "units/unit_on_click_manager.h"

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_deselected_event.h"
#include "core/events_bus/events/unit_clicked_event.h"

namespace Torvane {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::BuildingDeselectedEvent;
using Core::EventsBus::Events::UnitClickedEvent;

void UnitOnClickManager::Start() {
    auto& bus = EventBusController::I().Bus();
    bus.Subscribe<UnitClickedEvent>(Engine::Delegate(this, &UnitOnClickManager::OnUnitClicked));
    bus.Subscribe<BuildingDeselectedEvent>(Engine::Delegate(this, &UnitOnClickManager::OnBuildingDeselected));
    subscribed = true;
}

void UnitOnClickManager::OnDestroy() {
    // An object can be destroyed before its Start has run; the flag then skips removing
    // subscriptions that were never made.
    if (!subscribed) return;
    auto& bus = EventBusController::I().Bus();
    bus.Unsubscribe<UnitClickedEvent>(Engine::Delegate(this, &UnitOnClickManager::OnUnitClicked));
    bus.Unsubscribe<BuildingDeselectedEvent>(Engine::Delegate(this, &UnitOnClickManager::OnBuildingDeselected));
    subscribed = false;
}

// The cast to void marks the parameter as deliberately unused, which keeps the compiler from
// warning about it.
void UnitOnClickManager::OnPointerClick(Engine::PointerEventData& eventData) { (void)eventData; }

void UnitOnClickManager::OnUnitClicked(const UnitClickedEvent& event) { (void)event; }

void UnitOnClickManager::OnBuildingDeselected(const BuildingDeselectedEvent& event) { (void)event; }

}  // namespace Torvane
