/*
 * Placed buildings report themselves through the event bus and are kept here until the match ends
 * or the user returns to the main menu; both events lead to Clear. Init has to run before the
 * first placement of a battle, or that building is not registered.
 */
#include "buildings/building_manager.h"

#include "buildings/building_behavior.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_placed_event.h"
#include "core/events_bus/events/exit_to_main_menu_event.h"
#include "data/events/game_end_event.h"

namespace Torvane::Core {

namespace Events = EventsBus::Events;

BuildingManager& BuildingManager::I() {
    static BuildingManager instance;
    return instance;
}

void BuildingManager::Init() {
    // Only forgets the old references; unlike Clear, it destroys nothing.
    buildings.clear();
    auto& bus = EventsBus::EventBusController::I().Bus();
    // Removing each handler before adding it leaves one subscription however often Init runs; a
    // doubled one would register each building twice.
    bus.Unsubscribe<Events::BuildingPlacedEvent>(Engine::Delegate(this, &BuildingManager::OnBuildingPlaced));
    bus.Unsubscribe<Events::ExitToMainMenuEvent>(Engine::Delegate(this, &BuildingManager::OnExitToMainMenu));
    bus.Unsubscribe<Events::GameEndEvent>(Engine::Delegate(this, &BuildingManager::OnGameEnd));
    bus.Subscribe<Events::BuildingPlacedEvent>(Engine::Delegate(this, &BuildingManager::OnBuildingPlaced));
    bus.Subscribe<Events::ExitToMainMenuEvent>(Engine::Delegate(this, &BuildingManager::OnExitToMainMenu));
    bus.Subscribe<Events::GameEndEvent>(Engine::Delegate(this, &BuildingManager::OnGameEnd));
}

void BuildingManager::Clear() {
    // Destroying is deferred to the end of the frame, so no handler runs while the list is walked.
    for (const Engine::Ref<BuildingBehavior>& ref : buildings)
        if (BuildingBehavior* behavior = ref.Get()) behavior->Destroy();
    buildings.clear();
}

void BuildingManager::OnBuildingPlaced(const Events::BuildingPlacedEvent& event) {
    if (event.behavior) buildings.emplace_back(event.behavior);
}

void BuildingManager::OnExitToMainMenu(const Events::ExitToMainMenuEvent&) { Clear(); }

void BuildingManager::OnGameEnd(const Events::GameEndEvent&) { Clear(); }

}  // namespace Torvane::Core
