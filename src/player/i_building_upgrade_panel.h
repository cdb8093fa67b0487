#pragma once

#include <vector>

#include "data/building_upgrade_node.h"
#include "engine/core/event.h"

namespace Torvane::UI {

/// What the user's upgrade ability needs of the panel over a selected building (a Popup that
/// drops the handlers of both events when it closes): the offer, the payable slots and the
/// clicks. The building upgrade panel implements it.
class IBuildingUpgradePanel {
public:
    struct BuildingUpgradeViewModel {
        Config::BuildingUpgradeNode UpgradeNode;  // a copy of the child
        bool Available = false;
    };
    struct UpgradesViewModel {
        std::vector<BuildingUpgradeViewModel> Upgrades;
    };

    virtual ~IBuildingUpgradePanel() = default;
    /// One slot per upgrade, in order.
    virtual void Init(UpgradesViewModel model) = 0;
    /// Every slot is payable when `userMoney` is at least its node's Cost.
    virtual void UpdateBuildAvailability(int userMoney) = 0;
    /// Raised with the index of the clicked child.
    virtual Engine::Event<int>& BuildingUpgradeClicked() = 0;
    virtual Engine::Event<>& BuildingRemoveClicked() = 0;
};

}  // namespace Torvane::UI
