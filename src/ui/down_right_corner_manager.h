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
}  // namespace Torvane::Core::EventsBus::Events

namespace Torvane {

class BuildingBehavior;

/// The corner panel of the selected building: its name, icon, level and price, with a
/// button that moves it to its second branch. Shown while a building is selected.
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
    /// With at least two branches at the current level, takes the second one (no gold is
    /// charged) and refreshes; otherwise nothing.
    void OnUpgrade();

    void Start() override;
    void OnDestroy() override;

private:
    void OnBuildingClicked(const Core::EventsBus::Events::BuildingClickedEvent& event);
    void OnBuildingDeselected(const Core::EventsBus::Events::BuildingDeselectedEvent& event);

    Engine::Ref<BuildingBehavior> buildingBehaviour;
    Engine::Ref<Engine::Canvas> canvas;
    bool subscribed = false;
};

}  // namespace Torvane
