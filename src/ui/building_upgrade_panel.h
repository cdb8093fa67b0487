#pragma once

#include <vector>

#include "core/popup.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "player/i_building_upgrade_panel.h"

namespace Torvane::Engine {
class Button;
class HorizontalLayoutGroup;
}  // namespace Torvane::Engine

namespace Torvane::UI {

class BuildingUpgradeButton;

/// The panel over a selected building: one slot per child of its current level (greyed with
/// a lock when the user does not own the child's unit, red when the user cannot pay) and the
/// remove button. Slots beyond the children are hidden; children beyond the slots are not
/// shown.
class BuildingUpgradePanel : public Popup, public IBuildingUpgradePanel {
public:
    Engine::Event<int> OnBuildingUpgradeClicked;  // the child's index
    Engine::Event<> OnBuildingRemoveClicked;
    Engine::Event<int>& BuildingUpgradeClicked() override { return OnBuildingUpgradeClicked; }
    Engine::Event<>& BuildingRemoveClicked() override { return OnBuildingRemoveClicked; }

    std::vector<Engine::Ref<BuildingUpgradeButton>> buildingUpgradeButtons;  // the fixed slots
    Engine::Ref<Engine::Button> destroyBuildingButton;
    Engine::Ref<Engine::HorizontalLayoutGroup> layoutGroup;
    int paddingLeftWhenOne = 0;

    const UpgradesViewModel& UpgradeViewModel() const { return upgradeViewModel; }

    /// Adds the remove button's listener.
    void Awake() override;
    void OnDestroy() override;

    /// Fills slot i with upgrade i and shows it; hides the other slots. A single upgrade
    /// is shifted by paddingLeftWhenOne.
    void Init(UpgradesViewModel model) override;
    /// Every slot is payable when `userMoney` is at least its node's Cost.
    void UpdateBuildAvailability(int userMoney) override;
    /// Closes the popup, then both click events lose all their handlers.
    void Close() override;

private:
    void OnUpgradeButtonClicked(BuildingUpgradeButton& button);
    void OnRemoveClicked();

    UpgradesViewModel upgradeViewModel;
};

}  // namespace Torvane::UI
