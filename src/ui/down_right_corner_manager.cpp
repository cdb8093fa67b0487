/*
 * Follows the building selection over the event bus: a click event shows the canvas, stores the
 * clicked behaviour and fills in the labels, and a deselection hides the canvas. Refresh reads
 * everything through the stored behaviour, and the upgrade button acts on that same reference.
 * Within this class the labels are rewritten only on a click and after an upgrade, so a change
 * made elsewhere needs its own call to Refresh.
 */
#include "ui/down_right_corner_manager.h"

#include <string>

#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_clicked_event.h"
#include "core/events_bus/events/building_deselected_event.h"
#include "data/base_building_config.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace Torvane {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::BuildingClickedEvent;
using Core::EventsBus::Events::BuildingDeselectedEvent;

void DownRightCornerManager::Start() {
    canvas = gameObject().GetComponent<Engine::Canvas>();
    auto& bus = EventBusController::I().Bus();
    bus.Subscribe<BuildingClickedEvent>(Engine::Delegate(this, &DownRightCornerManager::OnBuildingClicked));
    bus.Subscribe<BuildingDeselectedEvent>(Engine::Delegate(this, &DownRightCornerManager::OnBuildingDeselected));
    if (Engine::Button* button = upgradeButton.Get())
        button->OnClick.Subscribe(Engine::Delegate(this, &DownRightCornerManager::OnUpgrade));
    subscribed = true;
}

void DownRightCornerManager::OnDestroy() {
    // Without a completed Start there are no subscriptions to take back.
    if (!subscribed) return;
    auto& bus = EventBusController::I().Bus();
    bus.Unsubscribe<BuildingClickedEvent>(Engine::Delegate(this, &DownRightCornerManager::OnBuildingClicked));
    bus.Unsubscribe<BuildingDeselectedEvent>(Engine::Delegate(this, &DownRightCornerManager::OnBuildingDeselected));
    if (Engine::Button* button = upgradeButton.Get())
        button->OnClick.Unsubscribe(Engine::Delegate(this, &DownRightCornerManager::OnUpgrade));
}

void DownRightCornerManager::OnBuildingClicked(const BuildingClickedEvent& event) {
    if (Engine::Canvas* shown = canvas.Get()) shown->SetEnabled(true);
    buildingBehaviour = event.behavior;
    Refresh();
}

// Only the canvas is switched off. The stored behaviour stays, so SelectedBuilding still returns
// the last clicked building until another click replaces it.
void DownRightCornerManager::OnBuildingDeselected(const BuildingDeselectedEvent&) {
    if (Engine::Canvas* shown = canvas.Get()) shown->SetEnabled(false);
}

void DownRightCornerManager::Refresh() {
    const BuildingBehavior* behaviour = buildingBehaviour.Get();
    const Building* building = behaviour ? behaviour->Building() : nullptr;
    const Config::BaseBuildingConfig* config = building ? building->Config() : nullptr;
    // With no building or configuration the labels and icon keep their former contents.
    if (!config) return;
    if (Engine::Text* label = upgrText.Get()) label->SetText("Upgrade: " + std::to_string(config->Cost()));
    if (Engine::Text* label = buildingNameText.Get()) label->SetText(config->Name());
    if (Engine::Image* icon = buildingIcon.Get()) icon->sprite = Engine::SpriteRegistry::Find(config->Icon());
    if (Engine::Text* label = lvlText.Get()) label->SetText("Lvl: " + std::to_string(building->Lvl()));
}

void DownRightCornerManager::OnUpgrade() {
    BuildingBehavior* behaviour = buildingBehaviour.Get();
    Building* building = behaviour ? behaviour->Building() : nullptr;
    // Branches count from 0, so index 1 below needs at least two nodes; with one or none the press
    // does nothing.
    if (!building || building->CurrentLevelConfig().Nodes.size() < 2) return;
    building->UpgradeBuilding(1, Torvane::Team::Team1);
    // The level and configuration may differ after the upgrade, so name, icon, price and level are
    // all read again.
    Refresh();
}

}  // namespace Torvane
