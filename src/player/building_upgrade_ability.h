#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "player/user_ability.h"
#include "progression/user_units_asset.h"

namespace Torvane::Config {
struct BuildingUpgradeNode;
}

namespace Torvane::Core::EventsBus::Events {
class BuildingClickedEvent;
class BuildingDeselectedEvent;
class BuildingUpgradedEvent;
class GameEndEvent;
}  // namespace Torvane::Core::EventsBus::Events

namespace Torvane::UI {
class IBuildingUpgradePanel;
class PopupManager;
}  // namespace Torvane::UI

namespace Torvane {

class Building;
class BuildingBehavior;
class GoldManager;

namespace Core {

/// The upgrade dialogue of a tapped building: offers each child of the building's current
/// level on the upgrade panel, charges the child's Cost and upgrades, or removes the
/// building without a refund. While locked, taps open nothing; an open panel stays usable.
class BuildingUpgradeAbility : public UserAbility {
public:
    // Editor fields.
    Engine::Ref<GoldManager> goldManager;  // the battle's when unset

    void Unlock() override { locked = false; }
    void Lock() override { locked = true; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnBuildingSelected(const EventsBus::Events::BuildingClickedEvent& event);
    void OnBuildingDeselected(const EventsBus::Events::BuildingDeselectedEvent& event);
    void OnBuildingUpgraded(const EventsBus::Events::BuildingUpgradedEvent& event);
    void OnGameEnd(const EventsBus::Events::GameEndEvent& event);
    /// The panel's upgrade button for child `node` of the selected building's level. Throws
    /// std::invalid_argument when `node` names no child.
    void OnBuildingUpgradeClicked(int node);
    /// The panel's remove button: the selected building is destroyed; nothing is refunded.
    void OnBuildingRemoveClicked();
    /// The quit button or the exit popup.
    void OnGameQuit();

    void OpenUpgradePanel(BuildingBehavior& behavior);
    void CloseUpgradePanel();

    /// A level is available when it produces no unit, or the user owns its unit's type.
    static bool IsAvailable(const Config::BuildingUpgradeNode& node,
                            const std::vector<Warleaders::UserUnitAsset>& userUnits);
    /// Per child of the building's current level, in child order: whether the panel offers
    /// it; all false while the building's updates are blocked.
    std::vector<bool> Availability(const Building& building) const;

    bool Locked() const { return locked; }
    bool UpgradePanelOpened() const { return upgradePanelOpened; }
    BuildingBehavior* Selected() const { return buildingBehaviour.Get(); }

private:
    void ShowUpgrades(const Building& building);
    UI::IBuildingUpgradePanel* Panel();
    GoldManager* FindGoldManager();
    std::vector<Warleaders::UserUnitAsset> UserUnits() const;

    Engine::Ref<UI::IBuildingUpgradePanel> buildingUpgradePanel;
    Engine::Ref<UI::PopupManager> popupManager;
    bool locked = false;
    Engine::Ref<BuildingBehavior> buildingBehaviour;
    bool upgradePanelOpened = false;
    bool subscribed = false;
};

}  // namespace Core
}  // namespace Torvane
