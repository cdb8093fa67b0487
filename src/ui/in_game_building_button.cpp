/*
 * Shows one building of the menu's set and turns a card drop into a change of that building. A
 * drop arrives as a bus event; the slot under the pointer makes itself the active one in the
 * buildings set and publishes the event again. The set then decides whether the building is
 * accepted and calls ChangeBuilding, which waits for the race service before the new building is
 * applied.
 */
#include "ui/in_game_building_button.h"

#include <string>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_added_to_set_event.h"
#include "core/events_bus/events/set_building_removed_event.h"
#include "core/manager_lookup.h"
#include "data/base_building_config.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "data/player_game_set.h"
#include "progression/i_race_service.h"
#include "ui/in_game_buildings_set.h"

namespace Torvane {

namespace {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::BuildingAddedToSetEvent;

IRaceService* FindRaceService() { return Core::FindManager<IRaceService>(Core::GlobalRegistry()); }

}  // namespace

void InGameBuildingButton::Start() {
    EventBusController::I().Bus().Subscribe<BuildingAddedToSetEvent>(
        Engine::Delegate(this, &InGameBuildingButton::OnBuildingAdded));
    subscribed = true;
}

void InGameBuildingButton::OnDestroy() {
    if (subscribed)
        EventBusController::I().Bus().Unsubscribe<BuildingAddedToSetEvent>(
            Engine::Delegate(this, &InGameBuildingButton::OnBuildingAdded));
}

void InGameBuildingButton::ChangeBuilding(Torvane::Config::BaseBuildingConfig* newConfig) {
    // Without a service there is nothing to wait for, so the building is applied at once.
    if (!FindRaceService()) {
        Engine::Debug::LogError("InGameBuildingButton '{}': no race service in the global registry; the building "
                                "is shown without waiting for the menu's set",
                                name());
        Apply(newConfig);
        return;
    }
    // Coroutines stop with an inactive object, so a slot that is switched off takes its building
    // directly.
    if (!gameObject().activeInHierarchy()) {
        Apply(newConfig);
        return;
    }
    StartCoroutine(ChangeWhenRaceReady(newConfig));
}

Engine::Routine InGameBuildingButton::ChangeWhenRaceReady(Torvane::Config::BaseBuildingConfig* newConfig) {
    // Looked up at every check: the service may go away with its scene.
    co_await Engine::WaitUntil([] {
        IRaceService* races = FindRaceService();
        // A vanished service ends the wait too; otherwise the building would never be applied.
        return !races || races->IsChanged();
    });
    Apply(newConfig);
}

void InGameBuildingButton::Apply(Torvane::Config::BaseBuildingConfig* newConfig) {
    // Has to be built before config is overwritten, as it carries the outgoing building.
    SetBuildingRemovedEvent removed(config);
    EventBusController::I().Bus().Publish(removed);
    config = newConfig;
    // Null is a valid choice that empties the slot: no picture and no income.
    if (!config) {
        if (Engine::Image* image = buildingImage.Get()) image->sprite = nullptr;
        if (Engine::Text* label = incomeText.Get()) label->SetText("");
        return;
    }

    IRaceService* races = FindRaceService();
    const auto set = races ? races->GetUserGameSet() : nullptr;
    // The Immortals icon needs both that race and a config that names one; in the other cases, a
    // missing service or game set included, the common icon is used.
    const bool immortals = set && set->Race() == Race::Immortals;
    const std::string& spriteName =
        immortals && !config->ImmrotalsSetIcon().empty() ? config->ImmrotalsSetIcon() : config->SetIcon();
    if (Engine::Image* image = buildingImage.Get()) {
        image->sprite = Engine::SpriteRegistry::Find(spriteName);
        if (!image->sprite)
            Engine::Debug::LogError("InGameBuildingButton '{}': building \"{}\" names the set icon sprite \"{}\", "
                                    "which is not registered",
                                    name(), config->assetName(), spriteName);
    }
    if (Engine::Text* label = incomeText.Get()) {
        std::string income = std::to_string(config->LevelUgradeTree().Config.GoldPerSecond);
        income.insert(0, 1, '+');
        label->SetText(income);
    }
}

void InGameBuildingButton::OnPointerEnter(Engine::PointerEventData&) { isMouseHovering = true; }

void InGameBuildingButton::OnPointerExit(Engine::PointerEventData&) { isMouseHovering = false; }

void InGameBuildingButton::OnBuildingAdded(const BuildingAddedToSetEvent& event) {
    // This slot is also subscribed to the event it publishes below; wasActive keeps it from
    // answering its own event and publishing without end.
    if (!isMouseHovering || wasActive || !event.buildingConfig) return;
    InGameBuildingsSet* set = gameBuildingsSet.Get();
    if (!set) {
        Engine::Debug::LogError("InGameBuildingButton '{}': gameBuildingsSet is not set", name());
        return;
    }
    wasActive = true;
    // Must precede the publishing, because the set ignores the event while no slot is active.
    set->ChangeActiveButton(this);
    BuildingAddedToSetEvent forSet(*event.buildingConfig, 0);
    EventBusController::I().Bus().Publish(forSet);
    StartCoroutine(ReleaseAtEndOfFrame());
}

Engine::Routine InGameBuildingButton::ReleaseAtEndOfFrame() {
    co_await Engine::WaitForEndOfFrame();
    wasActive = false;
    // Another slot may have become active in the meantime, so only this slot's own claim is
    // released.
    if (InGameBuildingsSet* set = gameBuildingsSet.Get(); set && set->ActiveBuildingButton() == this)
        set->ChangeActiveButton(nullptr);
}

}  // namespace Torvane
