#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Core::EventsBus::Events {
class BuildingClickedEvent;
class BuildingDeselectedEvent;
}  // namespace Torvane::Core::EventsBus::Events

namespace Torvane {

class BuildingBehavior;

/// Which building the user has selected; one per battle scene.
class BuildingSelect : public Engine::Behaviour {
public:
    void Start() override;
    void OnDestroy() override;

    /// The building selected last; null when none, or when it is gone.
    BuildingBehavior* SelectedBuilding() const { return selectedBuilding.Get(); }

private:
    void OnBuildingClicked(const Core::EventsBus::Events::BuildingClickedEvent& event);
    void OnBuildingDeselected(const Core::EventsBus::Events::BuildingDeselectedEvent& event);

    Engine::Ref<BuildingBehavior> selectedBuilding;
    bool subscribed = false;
};

}  // namespace Torvane
