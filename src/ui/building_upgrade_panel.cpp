/*
 * Maps a list of upgrades onto a fixed row of slots and forwards presses as events. Init hands
 * each used slot its node, index and callback; a press returns through that callback and leaves as
 * OnBuildingUpgradeClicked. Init marks available slots as payable, so UpdateBuildAvailability has
 * to follow it before unaffordable ones turn red.
 */
#include "ui/building_upgrade_panel.h"

#include <utility>

#include "engine/ui/button.h"
#include "engine/core/debug.h"
#include "engine/ui/horizontal_layout_group.h"
#include "ui/building_upgrade_button.h"

namespace Torvane::UI {

void BuildingUpgradePanel::Awake() {
    if (Engine::Button* remove = destroyBuildingButton.Get())
        remove->OnClick.Subscribe(Engine::Delegate(this, &BuildingUpgradePanel::OnRemoveClicked));
    else
        Engine::Debug::LogError("BuildingUpgradePanel '{}': destroyBuildingButton is not set", name());
}

void BuildingUpgradePanel::OnDestroy() {
    if (Engine::Button* remove = destroyBuildingButton.Get())
        remove->OnClick.Unsubscribe(Engine::Delegate(this, &BuildingUpgradePanel::OnRemoveClicked));
}

void BuildingUpgradePanel::Init(UpgradesViewModel model) {
    upgradeViewModel = std::move(model);
    const auto& upgrades = upgradeViewModel.Upgrades;
    Engine::HorizontalLayoutGroup* layout = layoutGroup.Get();
    // Reset to 0 otherwise, since an earlier single upgrade may have left its shift behind.
    if (layout) layout->padding.left = upgrades.size() == 1 ? paddingLeftWhenOne : 0;
    for (std::size_t i = 0; i < buildingUpgradeButtons.size(); ++i) {
        BuildingUpgradeButton* slot = buildingUpgradeButtons[i].Get();
        // An unset slot still uses up its index, so the upgrade at that position is not shown.
        if (!slot) continue;
        if (i < upgrades.size()) {
            slot->Init(BuildingUpgradeButton::Callback(this, &BuildingUpgradePanel::OnUpgradeButtonClicked),
                       upgrades[i].UpgradeNode, static_cast<int>(i), upgrades[i].Available);
            slot->Show();
        } else {
            slot->Hide();
        }
    }
    // Runs last, once the padding and the set of visible slots are final.
    if (layout) layout->SetLayout();
}

void BuildingUpgradePanel::UpdateBuildAvailability(int userMoney) {
    for (const auto& ref : buildingUpgradeButtons)
        if (BuildingUpgradeButton* slot = ref.Get())
            slot->SetEnoughtMoneyForUpdate(userMoney >= slot->BuldingUpgradeNode().Config.Cost);
}

void BuildingUpgradePanel::Close() {
    Popup::Close();
    // Subscribers have to subscribe again before the panel's next use.
    OnBuildingUpgradeClicked.Clear();
    OnBuildingRemoveClicked.Clear();
}

void BuildingUpgradePanel::OnUpgradeButtonClicked(BuildingUpgradeButton& button) {
    OnBuildingUpgradeClicked.Invoke(button.NodeIndex());
}

void BuildingUpgradePanel::OnRemoveClicked() { OnBuildingRemoveClicked.Invoke(); }

}  // namespace Torvane::UI
