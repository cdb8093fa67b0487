/*
 * Sorts placed buildings into one list per side and offers the current manager through a shared
 * reference. Awake sets that reference and subscribes to placements; OnDestroy only unsubscribes,
 * because the reference reads as null once its manager is gone.
 */
#include "buildings/building_markup_cost_manager.h"

#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_placed_event.h"

namespace Torvane {

namespace {

namespace Events = Core::EventsBus::Events;

Engine::Ref<BuildingMarkupCostManager>& TheInstance() {
    // Created on first call, so it does not depend on the order in which static objects are
    // initialised.
    static Engine::Ref<BuildingMarkupCostManager> instance;
    return instance;
}

}  // namespace

BuildingMarkupCostManager* BuildingMarkupCostManager::Instance() { return TheInstance().Get(); }

void BuildingMarkupCostManager::Awake() {
    TheInstance() = Engine::Ref<BuildingMarkupCostManager>(this);
    Core::EventsBus::EventBusController::I().Bus().Subscribe<Events::BuildingPlacedEvent>(
        Engine::Delegate(this, &BuildingMarkupCostManager::OnBuildingPlaced));
}

void BuildingMarkupCostManager::OnDestroy() {
    Core::EventsBus::EventBusController::I().Bus().Unsubscribe<Events::BuildingPlacedEvent>(
        Engine::Delegate(this, &BuildingMarkupCostManager::OnBuildingPlaced));
}

void BuildingMarkupCostManager::OnBuildingPlaced(const Events::BuildingPlacedEvent& event) {
    if (!event.behavior) return;
    // Empty when the placed object has no building; the entry is still added, so readers of the
    // lists must check each reference.
    Engine::Ref<Building> building(event.behavior->Building());
    if (event.behavior->Team() == Team::Team1) {
        westBuildings.push_back(building);
    } else {
        eastBuildings.push_back(building);
    }
}

}  // namespace Torvane
