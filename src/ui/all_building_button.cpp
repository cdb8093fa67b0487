/*
 * Carries one card of the collection through a drag with two objects of the same class. When a
 * drag begins, the card moves to a layer above the layout and a copy, the placeholder, takes its
 * slot. Releasing the card publishes its building and index; the dragged object is then destroyed
 * and the placeholder lives on as the card. `isDragging` marks the dragged object and `isActive`
 * the placeholder. A removal event or a short delayed restore clears `isActive`, whichever comes
 * first, and that settles the drag.
 */
#include "ui/all_building_button.h"

#include <string>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_added_to_set_event.h"
#include "core/events_bus/events/race_chosen_event.h"
#include "core/events_bus/events/set_building_removed_event.h"
#include "core/state/app_state_controller.h"
#include "data/base_building_config.h"
#include "engine/ui/canvas_group.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/core/input.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "data/player_game_set.h"
#include "progression/i_race_service.h"

namespace Torvane {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::BuildingAddedToSetEvent;

namespace {

// Gives null while there is no app state controller, so every caller tests the result.
IRaceService* FindRaceService() {
    auto* controller = Core::State::AppStateController::I();
    return controller ? controller->GlobalManagerHolder().GetManager<IRaceService>() : nullptr;
}

// Moves the widget so that its rect's middle is at the screen point.
void CenterAt(Engine::Transform& transform, Engine::Vector2 point) {
    Engine::RectTransform* rect = Engine::RectTransform::Of(&transform);
    if (!rect) return;
    const Engine::Rect world = rect->GetWorldRect();
    const Engine::Rect local = rect->rect();
    // The offset is measured in world units but anchoredPosition in the rect's own, so it is
    // divided by the scale. With a local width of 100 and a world width of 200 the scale is 2, and
    // a point 30 to the right moves the card by 15. A zero width falls back to a scale of 1, which
    // avoids dividing by zero.
    const float scale = local.width > 0.0f && world.width > 0.0f ? world.width / local.width : 1.0f;
    rect->anchoredPosition = rect->anchoredPosition + (point - world.center()) * (1.0f / scale);
}

}  // namespace

void AllBuildingButton::Start() {
    auto& bus = EventBusController::I().Bus();
    bus.Subscribe<SetBuildingRemovedEvent>(Engine::Delegate(this, &AllBuildingButton::OnSetBuildingRemoved));
    bus.Subscribe<RaceChosenEvent>(Engine::Delegate(this, &AllBuildingButton::OnRaceChosen));
    subscribed = true;
}

void AllBuildingButton::OnDestroy() {
    // Without a Start there is nothing to take off the bus.
    if (!subscribed) return;
    auto& bus = EventBusController::I().Bus();
    bus.Unsubscribe<SetBuildingRemovedEvent>(Engine::Delegate(this, &AllBuildingButton::OnSetBuildingRemoved));
    bus.Unsubscribe<RaceChosenEvent>(Engine::Delegate(this, &AllBuildingButton::OnRaceChosen));
}

void AllBuildingButton::Init(Config::BaseBuildingConfig* config, int position) {
    // Waiting needs a service to wait for and an active object to run the coroutine; otherwise the
    // card is filled at once.
    if (!FindRaceService() || !gameObject().activeInHierarchy()) {
        Apply(config, position);
        return;
    }
    StartCoroutine(InitWhenRaceReady(config, position));
}

Engine::Routine AllBuildingButton::InitWhenRaceReady(Config::BaseBuildingConfig* config, int position) {
    // The wait also ends if the service disappears; Apply then uses the plain set icon.
    co_await Engine::WaitUntil([] {
        IRaceService* races = FindRaceService();
        return !races || races->IsChanged();
    });
    Apply(config, position);
}

void AllBuildingButton::ShowContent(bool shown) {
    if (Engine::Image* image = buildingImage.Get()) image->gameObject().SetActive(shown);
    for (const auto& child : childrenToDisable)
        if (Engine::GameObject* object = child.Get()) object->SetActive(shown);
}

void AllBuildingButton::Apply(Config::BaseBuildingConfig* config, int position) {
    buildingConfig = config;
    index = position;
    ShowContent(true);
    // A null config still takes the slot and the position, but the picture and the income stay as
    // they were.
    if (config) {
        IRaceService* races = FindRaceService();
        const auto set = races ? races->GetUserGameSet() : nullptr;
        const bool immortals = set && set->Race() == Race::Immortals;
        const std::string& spriteName =
            immortals && !config->ImmrotalsSetIcon().empty() ? config->ImmrotalsSetIcon() : config->SetIcon();
        if (Engine::Image* image = buildingImage.Get()) {
            image->sprite = Engine::SpriteRegistry::Find(spriteName);
            if (!image->sprite)
                Engine::Debug::LogError("AllBuildingButton '{}': building \"{}\" names the set icon \"{}\", which is "
                                        "not registered",
                                        name(), config->assetName(), spriteName);
        }
        if (Engine::Text* text = incomeText.Get()) {
            std::string income = std::to_string(config->LevelUgradeTree().Config.GoldPerSecond);
            income.insert(0, 1, '+');  // not "+" + ...: g++ 12 warns falsely about overlapping copies
            text->SetText(income);
        }
    }
    Engine::Transform* parent = transform().parent();
    // The drag layer is the grandparent, one level above the layout that holds the cards, or the
    // parent if there is nothing higher. It is noted here, before a drag changes the card's
    // parent.
    globalParent = parent && parent->parent() ? parent->parent() : parent;
    transform().SetSiblingIndex(position);
}

void AllBuildingButton::PublishAdded() {
    if (!buildingConfig) return;
    BuildingAddedToSetEvent added(*buildingConfig, index);
    EventBusController::I().Bus().Publish(added);
}

void AllBuildingButton::OnSelected() { PublishAdded(); }

void AllBuildingButton::OnPointerClick(Engine::PointerEventData&) {
    if (!isDragging && !isActive) OnSelected();
}

void AllBuildingButton::OnBeginDrag(Engine::PointerEventData& eventData) {
    if (Engine::Input::touchCount() >= 2 || isActive || isDragging || !buildingConfig) return;
    if (buttonTemplate.empty()) {
        Engine::Debug::LogError("AllBuildingButton '{}': no buttonTemplate; the card cannot be dragged", name());
        return;
    }
    // Set before the copy is made and taken back below if the copy turns out to be unusable, so
    // that a later drag can still begin.
    isDragging = true;
    Engine::Transform* parent = transform().parent();
    Engine::GameObject& copy = Engine::World::Instantiate(buttonTemplate, parent);
    AllBuildingButton* placeholder = copy.GetComponent<AllBuildingButton>();
    if (!placeholder) {
        Engine::Debug::LogError("AllBuildingButton '{}': the buttonTemplate has no AllBuildingButton", name());
        Engine::World::Destroy(&copy);
        isDragging = false;
        return;
    }
    copy.name = gameObject().name;  // the card in its place, as far as anyone looking for it can tell
    placeholder->buttonTemplate = buttonTemplate;
    // Marks the copy as the placeholder; hiding, restoring and the removal event all do nothing on
    // a card without this flag.
    placeholder->isActive = true;
    placeholder->Apply(buildingConfig, index);
    // Apply has placed the copy by `index`; this moves it to the card's actual place among its
    // siblings, which may differ.
    copy.transform().SetSiblingIndex(transform().GetSiblingIndex());
    placeholder->StartCoroutine(placeholder->HideAtEndOfFrame());
    tempButton = placeholder;

    Engine::Transform* layer = globalParent ? globalParent.Get() : parent;
    transform().SetParent(layer, true);
    if (Engine::RectTransform* rect = Engine::RectTransform::Of(&transform())) {
        rect->SetAnchors({0.5f, 0.5f});
        rect->anchoredPosition = {};
    }
    transform().SetAsLastSibling();
    CenterAt(transform(), eventData.position);
    // The card stays under the pointer, so it must let raycasts through for the slot beneath it to
    // be hit.
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(false);
}

void AllBuildingButton::OnDrag(Engine::PointerEventData& eventData) {
    if (!isDragging) return;
    if (Engine::Input::touchCount() >= 2) {
        // A second finger calls the drag off: the card goes back where it was.
        StopDragging();
        if (AllBuildingButton* placeholder = tempButton.Get()) placeholder->Restore();
        Engine::World::Destroy(&gameObject());
        return;
    }
    CenterAt(transform(), eventData.position);
}

void AllBuildingButton::OnEndDrag(Engine::PointerEventData&) {
    if (!isDragging) return;
    StopDragging();
    // Publishing comes before Restore, so a swap made in answer to the event can give the
    // placeholder its new building first.
    PublishAdded();
    // The delay runs on the placeholder, because this object is destroyed next and could not
    // finish it.
    if (AllBuildingButton* placeholder = tempButton.Get()) placeholder->Restore();
    Engine::World::Destroy(&gameObject());
}

void AllBuildingButton::StopDragging() {
    isDragging = false;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(true);
}

Engine::Routine AllBuildingButton::HideAtEndOfFrame() {
    co_await Engine::WaitForEndOfFrame();
    // The drag may have been settled within the same frame, and the card must then stay visible.
    if (isActive) ShowContent(false);
}

void AllBuildingButton::Restore() { StartCoroutine(RestoreAfterDelay()); }

Engine::Routine AllBuildingButton::RestoreAfterDelay() {
    co_await Engine::WaitForSeconds(kRestoreDelay);
    // A removal event has already settled the drag, so the building it brought is kept.
    if (!isActive) co_return;
    isActive = false;
    Apply(buildingConfig, index);
}

void AllBuildingButton::OnSetBuildingRemoved(const SetBuildingRemovedEvent& event) {
    if (!isActive) return;
    isActive = false;
    if (!event.buildingConfig) {
        // The slot was empty: the dragged building left the collection and nothing comes back.
        Engine::World::Destroy(&gameObject());
        return;
    }
    Apply(event.buildingConfig, index);
}

void AllBuildingButton::OnRaceChosen(const RaceChosenEvent&) {
    // A dragged card sits on the drag layer, outside the collection's children, so
    // AllBuildingSet::Fill would not clear it when the race changes.
    if (isDragging) Engine::World::Destroy(&gameObject());
}

}  // namespace Torvane
