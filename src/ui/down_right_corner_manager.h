#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace Torvane::Engine

namespace Torvane::Core::EventsBus::Events {
class BuildingClickedEvent;
class BuildingDeselectedEvent;
class BuildingUpgradedEvent;
}  // namespace Torvane::Core::EventsBus::Events

namespace Torvane {

class BuildingBehavior;

/// The corner panel of the selected building: its name, icon and level, with a button that
/// buys its second branch (shown only when the level has one) and reads that branch's price.
/// Shown while a building is selected.
class DownRightCornerManager : public Engine::Behaviour {
public:
    // Editor fields.
    Engine::Ref<Engine::Text> lvlText;
    Engine::Ref<Engine::Text> buildingNameText;
    Engine::Ref<Engine::Text> upgrText;
    Engine::Ref<Engine::Image> buildingIcon;
    Engine::Ref<Engine::Button> upgradeButton;

    BuildingBehavior* SelectedBuilding() const { return buildingBehaviour.Get(); }
    Engine::Canvas* Canvas() const { return canvas.Get(); }

    /// Shows the selected building's numbers.
    void Refresh();
    /// With at least two branches at the current level, buys the second one when it is
    /// available (as the upgrade panel does: its Cost is charged, and the gold manager says
    /// when it is short) and refreshes; otherwise nothing.
    void OnUpgrade();

    static constexpr const char* kLockedText = "Locked";

    void Start() override;
    void OnDestroy() override;

private:
    void OnBuildingClicked(const Core::EventsBus::Events::BuildingClickedEvent& event);
    void OnBuildingDeselected(const Core::EventsBus::Events::BuildingDeselectedEvent& event);
    void OnBuildingUpgraded(const Core::EventsBus::Events::BuildingUpgradedEvent& event);

    Engine::Ref<BuildingBehavior> buildingBehaviour;
    Engine::Ref<Engine::Canvas> canvas;
    bool subscribed = false;
};

}  // namespace Torvane
