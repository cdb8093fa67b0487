/*
 * Connects clicks on buildings with the upgrade panel. A click event selects a building and opens
 * the panel; the panel's own events come back here to pay for an upgrade or to destroy the
 * building. buildingBehaviour holds the selection, and upgradePanelOpened records that the panel's
 * events are subscribed, so opening and closing stay paired. Bus events keep the panel in step: an
 * upgrade refreshes its contents, while a deselection or the end of the game closes it.
 */
#include "player/building_upgrade_ability.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_clicked_event.h"
#include "core/events_bus/events/building_deselected_event.h"
#include "core/events_bus/events/building_upgraded_event.h"
#include "core/manager_lookup.h"
#include "core/popup.h"
#include "core/popup_manager.h"
#include "data/base_unit_config.h"
#include "data/building_upgrade_node.h"
#include "data/events/game_end_event.h"
#include "engine/core/debug.h"
#include "player/gold_manager.h"
#include "player/i_building_upgrade_panel.h"
#include "progression/user_progress_controller.h"

namespace Torvane::Core {

namespace {

namespace Events = EventsBus::Events;

EventsBus::Interfaces::IEventBus& Bus() { return EventsBus::EventBusController::I().Bus(); }

}  // namespace

void BuildingUpgradeAbility::Start() {
    popupManager = FindManager<UI::PopupManager>(StateRegistry());
    // A gold manager that is already set is kept; the lookup only fills a gap.
    if (!goldManager) goldManager = FindManager<GoldManager>(StateRegistry());
    Bus().Subscribe<Events::GameEndEvent>(Engine::Delegate(this, &BuildingUpgradeAbility::OnGameEnd));
    Bus().Subscribe<Events::BuildingClickedEvent>(Engine::Delegate(this, &BuildingUpgradeAbility::OnBuildingSelected));
    Bus().Subscribe<Events::BuildingDeselectedEvent>(
        Engine::Delegate(this, &BuildingUpgradeAbility::OnBuildingDeselected));
    Bus().Subscribe<Events::BuildingUpgradedEvent>(Engine::Delegate(this, &BuildingUpgradeAbility::OnBuildingUpgraded));
    subscribed = true;
}

void BuildingUpgradeAbility::OnDestroy() {
    // Without a completed Start there is nothing to unsubscribe.
    if (!subscribed) return;
    Bus().Unsubscribe<Events::GameEndEvent>(Engine::Delegate(this, &BuildingUpgradeAbility::OnGameEnd));
    Bus().Unsubscribe<Events::BuildingClickedEvent>(
        Engine::Delegate(this, &BuildingUpgradeAbility::OnBuildingSelected));
    Bus().Unsubscribe<Events::BuildingDeselectedEvent>(
        Engine::Delegate(this, &BuildingUpgradeAbility::OnBuildingDeselected));
    Bus().Unsubscribe<Events::BuildingUpgradedEvent>(
        Engine::Delegate(this, &BuildingUpgradeAbility::OnBuildingUpgraded));
}

void BuildingUpgradeAbility::Update() {
    if (!buildingBehaviour) return;
    // Reads the stored reference instead of calling Panel(), which would log an error every frame
    // while no panel can be found.
    UI::IBuildingUpgradePanel* panel = buildingUpgradePanel.Get();
    GoldManager* gold = FindGoldManager();
    if (panel && gold) panel->UpdateBuildAvailability(gold->UserGoldAmount());
}

void BuildingUpgradeAbility::OnBuildingSelected(const Events::BuildingClickedEvent& event) {
    // A locked ability or a building whose updates are blocked leaves everything as it was,
    // including a panel already open for another building.
    if (locked || !event.behavior) return;
    const Building* building = event.behavior->Building();
    if (!building || building->UpdateBlocked()) return;
    buildingBehaviour = event.behavior;
    if (!popupManager) popupManager = FindManager<UI::PopupManager>(StateRegistry());
    OpenUpgradePanel(*event.behavior);
}

void BuildingUpgradeAbility::OpenUpgradePanel(BuildingBehavior& behavior) {
    const Building* building = behavior.Building();
    if (!building) throw std::invalid_argument("BuildingUpgradeAbility.OpenUpgradePanel: behavior has no building");
    buildingBehaviour = &behavior;
    // Comes before the early return: clicking a second building while the panel is open swaps the
    // contents but does not subscribe or show again. A double subscription would make one click
    // buy two upgrades.
    ShowUpgrades(*building);
    if (upgradePanelOpened) return;
    if (UI::IBuildingUpgradePanel* panel = Panel()) {
        panel->BuildingUpgradeClicked().Subscribe(
            Engine::Delegate(this, &BuildingUpgradeAbility::OnBuildingUpgradeClicked));
        panel->BuildingRemoveClicked().Subscribe(
            Engine::Delegate(this, &BuildingUpgradeAbility::OnBuildingRemoveClicked));
        if (auto* shown = dynamic_cast<UI::Popup*>(panel)) shown->Show();
    }
    upgradePanelOpened = true;
}

void BuildingUpgradeAbility::ShowUpgrades(const Building& building) {
    UI::IBuildingUpgradePanel* panel = Panel();
    if (!panel) return;
    // Availability returns one entry per node, in the same order, so the same index serves both
    // lists. That index is also how a clicked upgrade is identified later.
    const std::vector<bool> available = Availability(building);
    const auto& children = building.CurrentLevelConfig().Nodes;
    UI::IBuildingUpgradePanel::UpgradesViewModel model;
    for (std::size_t i = 0; i < children.size(); ++i) {
        UI::IBuildingUpgradePanel::BuildingUpgradeViewModel upgrade;
        upgrade.UpgradeNode = children[i];
        upgrade.Available = available[i];
        model.Upgrades.push_back(std::move(upgrade));
    }
    panel->Init(model);
}

void BuildingUpgradeAbility::CloseUpgradePanel() {
    // Makes repeated calls harmless, which matters because deselection, removal, game end and
    // quitting can all lead here for the same panel.
    if (!upgradePanelOpened) return;
    buildingBehaviour.Reset();
    // Uses the stored reference, so closing does not search for a panel or log that there is none.
    if (UI::IBuildingUpgradePanel* panel = buildingUpgradePanel.Get()) {
        panel->BuildingUpgradeClicked().Unsubscribe(
            Engine::Delegate(this, &BuildingUpgradeAbility::OnBuildingUpgradeClicked));
        panel->BuildingRemoveClicked().Unsubscribe(
            Engine::Delegate(this, &BuildingUpgradeAbility::OnBuildingRemoveClicked));
        if (auto* shown = dynamic_cast<UI::Popup*>(panel)) shown->Close();
    }
    upgradePanelOpened = false;
}

// `node` is a position in the Nodes of the building's current level, the list ShowUpgrades built
// the panel from. A click without a selected building is ignored, while an index outside the list
// throws before anything is paid.
void BuildingUpgradeAbility::OnBuildingUpgradeClicked(int node) {
    BuildingBehavior* behavior = buildingBehaviour.Get();
    Building* building = behavior ? behavior->Building() : nullptr;
    if (!building) return;
    const auto& children = building->CurrentLevelConfig().Nodes;
    if (node < 0 || static_cast<std::size_t>(node) >= children.size())
        throw std::invalid_argument("BuildingUpgradeAbility.OnBuildingUpgradeClicked: node " + std::to_string(node) +
                                    " names no upgrade of the selected building");
    const int cost = children[static_cast<std::size_t>(node)].Config.Cost;
    GoldManager* gold = FindGoldManager();
    // Too little gold ends the click silently, with neither gold nor building changed.
    if (!gold || !gold->IsEnough(cost)) return;
    // The change is signed, so a cost of 50 is passed as -50.
    gold->MakeGoldChange(-cost, Torvane::Team::Team1);
    building->UpgradeBuilding(node, Torvane::Team::Team1);
}

// The event's own building is not looked at: any upgrade refreshes the panel for the selected
// building, whose next level may offer different nodes.
void BuildingUpgradeAbility::OnBuildingUpgraded(const Events::BuildingUpgradedEvent&) {
    BuildingBehavior* behavior = buildingBehaviour.Get();
    if (!behavior || !behavior->Building()) return;
    ShowUpgrades(*behavior->Building());
}

void BuildingUpgradeAbility::OnBuildingRemoveClicked() {
    BuildingBehavior* behavior = buildingBehaviour.Get();
    // Destroying publishes BuildingDeselectedEvent, which closes the panel.
    if (Building* building = behavior ? behavior->Building() : nullptr) building->Destroy();
    // Does nothing if the deselection event has closed the panel already. `behavior` and the
    // building are not touched again after Destroy.
    CloseUpgradePanel();
    buildingBehaviour.Reset();
}

void BuildingUpgradeAbility::OnBuildingDeselected(const Events::BuildingDeselectedEvent&) {
    CloseUpgradePanel();
    // CloseUpgradePanel returns early when no panel is open, so the selection has to be cleared
    // here as well.
    buildingBehaviour.Reset();
}

void BuildingUpgradeAbility::OnGameEnd(const Events::GameEndEvent&) { CloseUpgradePanel(); }

void BuildingUpgradeAbility::OnGameQuit() { CloseUpgradePanel(); }

bool BuildingUpgradeAbility::IsAvailable(const Config::BuildingUpgradeNode& node,
                                         const std::vector<Warleaders::UserUnitAsset>& userUnits) {
    const Config::BaseUnitConfig* unit = node.Config.Unit.get();
    // An upgrade that produces no unit needs nothing from the player's collection.
    if (!unit) return true;
    return std::any_of(userUnits.begin(), userUnits.end(),
                       [&](const Warleaders::UserUnitAsset& owned) { return owned.UnitType == unit->UnitType(); });
}

std::vector<bool> BuildingUpgradeAbility::Availability(const Building& building) const {
    const auto& children = building.CurrentLevelConfig().Nodes;
    // Everything starts locked, and a blocked building returns that at full length, so callers can
    // still index it by node. Otherwise, with nodes for no unit, an owned unit and an unowned
    // unit, the result is true, true, false.
    std::vector<bool> available(children.size(), false);
    if (building.UpdateBlocked()) return available;
    // Fetched once for all nodes, as each call looks up the progress controller and may log.
    const std::vector<Warleaders::UserUnitAsset> units = UserUnits();
    for (std::size_t i = 0; i < children.size(); ++i) available[i] = IsAvailable(children[i], units);
    return available;
}

std::vector<Warleaders::UserUnitAsset> BuildingUpgradeAbility::UserUnits() const {
    const auto* progress = FindManager<Warleaders::UserProgressController>(
        GlobalRegistry(),
        "BuildingUpgradeAbility '{}': no UserProgressController in the global registry; upgrades that produce units "
        "are offered as locked",
        name());
    // An empty list locks only the nodes that produce a unit; the others stay available.
    if (!progress) return {};
    return progress->GetUserUnits();
}

// Found on first use and then kept. A failed search is repeated on the next call, so a panel that
// appears later is still picked up; callers must handle null.
UI::IBuildingUpgradePanel* BuildingUpgradeAbility::Panel() {
    if (UI::IBuildingUpgradePanel* panel = buildingUpgradePanel.Get()) return panel;
    if (UI::PopupManager* popups = popupManager.Get())
        buildingUpgradePanel = popups->GetPopup<UI::IBuildingUpgradePanel>();
    if (!buildingUpgradePanel)
        Engine::Debug::LogError("BuildingUpgradeAbility '{}': the popup manager has no BuildingUpgradePanel", name());
    return buildingUpgradePanel.Get();
}

// Searches again whenever the stored reference is empty, so a manager registered after Start is
// still found.
GoldManager* BuildingUpgradeAbility::FindGoldManager() {
    if (GoldManager* gold = goldManager.Get()) return gold;
    goldManager = FindManager<GoldManager>(StateRegistry());
    return goldManager.Get();
}

}  // namespace Torvane::Core
