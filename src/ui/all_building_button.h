#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Torvane::Engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace Torvane::Engine

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane {

class RaceChosenEvent;
class SetBuildingRemovedEvent;

/// A card of the building collection. Dragged onto a slot of the in-game set it puts its
/// building there; the placeholder it leaves behind then shows the building it replaced
/// (a swap) or, when nothing took it, the dragged building again. Two fingers cancel a
/// drag; a tap instead of a drag offers the building to the set as well.
class AllBuildingButton : public Engine::Behaviour,
                          public Engine::IBeginDragHandler,
                          public Engine::IDragHandler,
                          public Engine::IEndDragHandler,
                          public Engine::IPointerClickHandler {
public:
    static constexpr float kRestoreDelay = 0.01f;

    // Editor fields.
    Engine::Ref<Engine::Image> buildingImage;
    std::vector<Engine::Ref<Engine::GameObject>> childrenToDisable;
    Engine::Ref<Engine::Text> incomeText;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;  // lets presses through while dragged
    Engine::Prefab buttonTemplate;                  // what the placeholder is made from

    Engine::Image* BuildingImage() const { return buildingImage.Get(); }
    bool IsDragging() const { return isDragging; }
    /// This card is the placeholder of a drag that has not been settled.
    bool IsPlaceholder() const { return isActive; }
    int Index() const { return index; }
    Config::BaseBuildingConfig* BuildingConfig() const { return buildingConfig; }
    AllBuildingButton* Placeholder() const { return tempButton.Get(); }

    /// Once the race service has rebuilt the menu's set: shows `config` (its set icon for
    /// the user's race, "+" its first level's income) at position `index` of the collection.
    void Init(Config::BaseBuildingConfig* config, int index);
    /// A tap: the building is offered to the set.
    void OnSelected();

    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine InitWhenRaceReady(Config::BaseBuildingConfig* config, int index);
    void Apply(Config::BaseBuildingConfig* config, int index);
    void ShowContent(bool shown);
    Engine::Routine HideAtEndOfFrame();
    /// The placeholder shows the dragged building again unless a swap gave it another.
    void Restore();
    Engine::Routine RestoreAfterDelay();
    void OnSetBuildingRemoved(const SetBuildingRemovedEvent& event);
    void OnRaceChosen(const RaceChosenEvent& event);
    void StopDragging();
    void PublishAdded();

    bool isActive = false;
    int index = 0;
    Config::BaseBuildingConfig* buildingConfig = nullptr;  // an asset: lives for the whole run
    Engine::Ref<Engine::Transform> globalParent;             // the drag layer
    bool isDragging = false;
    Engine::Ref<AllBuildingButton> tempButton;
    bool subscribed = false;
};

}  // namespace Torvane
