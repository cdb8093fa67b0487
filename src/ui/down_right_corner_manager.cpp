#include "ui/down_right_corner_manager.h"

#include <string>

#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_clicked_event.h"
#include "core/events_bus/events/building_deselected_event.h"
#include "core/events_bus/events/building_upgraded_event.h"
#include "data/base_building_config.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "player/gold_manager.h"

namespace Torvane {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::BuildingClickedEvent;
using Core::EventsBus::Events::BuildingDeselectedEvent;
using Core::EventsBus::Events::BuildingUpgradedEvent;

void DownRightCornerManager::Start() {
    canvas = gameObject().GetComponent<Engine::Canvas>();
    auto& bus = EventBusController::I().Bus();
    bus.Subscribe<BuildingClickedEvent>(Engine::Delegate(this, &DownRightCornerManager::OnBuildingClicked));
    bus.Subscribe<BuildingDeselectedEvent>(Engine::Delegate(this, &DownRightCornerManager::OnBuildingDeselected));
    bus.Subscribe<BuildingUpgradedEvent>(Engine::Delegate(this, &DownRightCornerManager::OnBuildingUpgraded));
    if (Engine::Button* button = upgradeButton.Get())
        button->OnClick.Subscribe(Engine::Delegate(this, &DownRightCornerManager::OnUpgrade));
    subscribed = true;
}

void DownRightCornerManager::OnDestroy() {
    if (!subscribed) return;
    auto& bus = EventBusController::I().Bus();
    bus.Unsubscribe<BuildingClickedEvent>(Engine::Delegate(this, &DownRightCornerManager::OnBuildingClicked));
    bus.Unsubscribe<BuildingDeselectedEvent>(Engine::Delegate(this, &DownRightCornerManager::OnBuildingDeselected));
    bus.Unsubscribe<BuildingUpgradedEvent>(Engine::Delegate(this, &DownRightCornerManager::OnBuildingUpgraded));
    if (Engine::Button* button = upgradeButton.Get())
        button->OnClick.Unsubscribe(Engine::Delegate(this, &DownRightCornerManager::OnUpgrade));
}

void DownRightCornerManager::OnBuildingClicked(const BuildingClickedEvent& event) {
    if (Engine::Canvas* shown = canvas.Get()) shown->SetEnabled(true);
    buildingBehaviour = event.behavior;
    Refresh();
}

// An upgrade through the upgrade panel changes what the corner shows too.
void DownRightCornerManager::OnBuildingUpgraded(const BuildingUpgradedEvent& event) {
    const BuildingBehavior* behaviour = buildingBehaviour.Get();
    if (behaviour && event.building && behaviour->Building() == event.building) Refresh();
}

void DownRightCornerManager::OnBuildingDeselected(const BuildingDeselectedEvent&) {
    if (Engine::Canvas* shown = canvas.Get()) shown->SetEnabled(false);
}

namespace {

// The branch the corner button buys: the second one of the current level, or none.
const Config::BuildingUpgradeNode* CornerBranch(const Building& building) {
    const auto& children = building.CurrentLevelConfig().Nodes;
    return children.size() >= 2 ? &children[1] : nullptr;
}

bool Available(const Building& building, const Config::BuildingUpgradeNode& branch) {
    return !building.UpdateBlocked() && branch.Config.UpdateAvialable;
}

}  // namespace

void DownRightCornerManager::Refresh() {
    const BuildingBehavior* behaviour = buildingBehaviour.Get();
    const Building* building = behaviour ? behaviour->Building() : nullptr;
    const Config::BaseBuildingConfig* config = building ? building->Config() : nullptr;
    if (!config) return;
    const Config::BuildingUpgradeNode* branch = CornerBranch(*building);
    if (Engine::Button* button = upgradeButton.Get()) {
        button->gameObject().SetActive(branch != nullptr);
        button->SetInteractable(branch && Available(*building, *branch));
    }
    if (Engine::Text* label = upgrText.Get(); label && branch)
        label->SetText(Available(*building, *branch) ? "Upgrade: " + std::to_string(branch->Config.Cost)
                                                     : std::string(kLockedText));
    if (Engine::Text* label = buildingNameText.Get()) label->SetText(config->Name());
    if (Engine::Image* icon = buildingIcon.Get()) icon->sprite = Engine::SpriteRegistry::Find(config->Icon());
    if (Engine::Text* label = lvlText.Get()) label->SetText("Lvl: " + std::to_string(building->Lvl()));
}

void DownRightCornerManager::OnUpgrade() {
    BuildingBehavior* behaviour = buildingBehaviour.Get();
    Building* building = behaviour ? behaviour->Building() : nullptr;
    const Config::BuildingUpgradeNode* branch = building ? CornerBranch(*building) : nullptr;
    if (!branch || !Available(*building, *branch)) return;
    IGoldManager* gold = building->GoldManager();
    const int cost = branch->Config.Cost;
    if (!gold) {
        Engine::Debug::LogError("DownRightCornerManager: the building has no GoldManager; the upgrade cannot be paid");
        return;
    }
    if (!gold->IsEnough(cost)) return;
    gold->MakeGoldChange(-cost, Torvane::Team::Team1);
    building->UpgradeBuilding(1, Torvane::Team::Team1);
    Refresh();
}

}  // namespace Torvane
