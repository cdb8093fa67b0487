#pragma once

namespace Torvane {

/// The crowns over a building that show its level (the battle interface's label implements
/// it). A building without one works the same, only shows no level.
class IBuildingLevelLabel {
public:
    virtual ~IBuildingLevelLabel() = default;
    /// Removes the crowns shown so far.
    virtual void ClearParrent() = 0;
    /// `level` lit crowns out of `maxLvl`.
    virtual void InstanceCrowns(int level, int maxLvl) = 0;
    /// Shows or hides the label's canvas.
    virtual void Show(bool status) = 0;
    virtual void Select() { Show(true); }
    virtual void Deselect() { Show(false); }
};

}  // namespace Torvane
