#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Torvane::Engine {
class Image;
class Text;
}  // namespace Torvane::Engine

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane::Core::EventsBus::Events {
class BuildingAddedToSetEvent;
}

namespace Torvane {

class InGameBuildingsSet;

/// One slot of the main menu's in-game building set: the building's set icon and its
/// first level's income. A building card dropped while the pointer is over the slot
/// replaces the slot's building.
class InGameBuildingButton : public Engine::Behaviour,
                             public Engine::IPointerEnterHandler,
                             public Engine::IPointerExitHandler {
public:
    Engine::Ref<Engine::Image> buildingImage;
    Engine::Ref<Engine::Text> incomeText;
    Engine::Ref<InGameBuildingsSet> gameBuildingsSet;

    Torvane::Config::BaseBuildingConfig* Config() const { return config; }
    bool WasActive() const { return wasActive; }

    void Start() override;
    void OnDestroy() override;

    /// Once the race service has rebuilt the menu's set: announces the previous building's
    /// removal, takes `config` and shows its set icon for the user's race and "+" income.
    void ChangeBuilding(Torvane::Config::BaseBuildingConfig* config);
    /// A dragged card is over the slot.
    bool IsMouseOnMe() const { return isMouseHovering; }

    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;

private:
    Engine::Routine ChangeWhenRaceReady(Torvane::Config::BaseBuildingConfig* newConfig);
    Engine::Routine ReleaseAtEndOfFrame();
    void Apply(Torvane::Config::BaseBuildingConfig* newConfig);
    void OnBuildingAdded(const Core::EventsBus::Events::BuildingAddedToSetEvent& event);

    bool wasActive = false;
    Torvane::Config::BaseBuildingConfig* config = nullptr;  // an asset: lives for the whole run
    bool isMouseHovering = false;
    bool subscribed = false;
};

}  // namespace Torvane
