#pragma once

namespace Torvane {

/// The arrow over a user's building that says an upgrade can be bought (the battle
/// interface's arrow implements it). Found among the building's children; may be absent.
class IBuildingUpgradeArrow {
public:
    virtual ~IBuildingUpgradeArrow() = default;
    virtual void Show(bool status) = 0;
};

}  // namespace Torvane
