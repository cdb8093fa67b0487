/*
 * Fills the build bar and turns a click on one of its buttons into a BuildingChosenEvent on the
 * bus. Init filters the given set by what the user has opened and records each new button with its
 * building in a table; the click handler searches that table to learn what to publish. The
 * interface is hidden from two sides: by the restart event, subscribed in Start, and by a scene
 * starting to load, subscribed in Init. OnDestroy ends both subscriptions, while Clear ends those
 * to the buttons.
 */
#include "player/game_ui_behavior.h"

#include <algorithm>
#include <stdexcept>

#include "core/events_bus/event_bus_controller.h"
#include "buildings/events/building_chosen_event.h"
#include "core/events_bus/events/restart_game_event.h"
#include "core/manager_lookup.h"
#include "core/scene_manager.h"
#include "core/ui_layout.h"
#include "data/base_building_config.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/world.h"
#include "progression/user_progress_controller.h"
#include "player/game_ui_building_button.h"

namespace Torvane::GameUI {

namespace {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::BuildingChosenEvent;

}  // namespace

void GameUIBehavior::Start() {
    EventBusController::I().Bus().Subscribe<RestartGameEvent>(Engine::Delegate(this, &GameUIBehavior::OnRestartGame));
    // OnDestroy looks at this flag, so an object that never got through Start does not touch the
    // bus on its way out.
    subscribedToRestart = true;
}

void GameUIBehavior::OnDestroy() {
    if (subscribedToRestart)
        EventBusController::I().Bus().Unsubscribe<RestartGameEvent>(
            Engine::Delegate(this, &GameUIBehavior::OnRestartGame));
    if (SceneManager* scenes = sceneManager.Get())
        scenes->OnSceneStartLoading.Unsubscribe(Engine::Delegate(this, &GameUIBehavior::OnSceneStartLoading));
}

void GameUIBehavior::Init(const std::vector<Config::BaseBuildingConfig*>& set) {
    // Checked before anything changes: a rejected set leaves the old bar and its subscriptions as
    // they were.
    if (std::find(set.begin(), set.end(), nullptr) != set.end())
        throw std::invalid_argument("GameUIBehavior.Init: set holds a missing building");
    // Comes before the early returns below, so the interface is hidden on a scene change even when
    // the bar stays empty.
    SubscribeToSceneLoading();
    Clear();

    const auto* progress = Core::FindManager<Warleaders::UserProgressController>(
        Core::GlobalRegistry(),
        "GameUIBehavior '{}': no UserProgressController in the global registry; the build bar stays empty", name());
    if (!progress) return;
    if (buildingBtnTemplate.empty()) {
        Engine::Debug::LogError("GameUIBehavior '{}': buildingBtnTemplate is not set; the build bar stays empty",
                                name());
        return;
    }
    // Fetched once and compared by building type. With a set of A, B, C and only C and A opened,
    // the bar gets A, then C: the order comes from the set, not from this list.
    const std::vector<Warleaders::UserBuildingAsset> opened = progress->GetUserOpenedBuildings();
    for (Config::BaseBuildingConfig* config : set) {
        const bool isOpened = std::any_of(opened.begin(), opened.end(), [&](const Warleaders::UserBuildingAsset& b) {
            return b.BuildingType == config->BuildingType();
        });
        if (!isOpened) continue;
        Engine::GameObject& object = Engine::World::Instantiate(buildingBtnTemplate, buldingsHodler.Get());
        auto* button = object.GetComponent<BuildingButton>();
        if (!button) {
            Engine::Debug::LogError("GameUIBehavior '{}': buildingBtnTemplate \"{}\" makes no BuildingButton", name(),
                                    buildingBtnTemplate.name());
            Engine::World::Destroy(object);
            continue;
        }
        button->Init(*config);
        // The subscription and the table entry belong together. Clear unsubscribes and destroys
        // only the buttons it finds in the table, and a click from a button that is not in it
        // publishes nothing.
        button->Click.Subscribe(Engine::Delegate(this, &GameUIBehavior::OnBuildingBtnClick));
        buildingBtnsTable.emplace_back(button, config);
    }
}

void GameUIBehavior::Show() {
    if (Core::UILayout* target = layout.Get())
        target->Show();
    else
        Engine::Debug::LogError("GameUIBehavior '{}': layout is not set", name());
}

void GameUIBehavior::Hide() {
    if (Core::UILayout* target = layout.Get())
        target->Hide();
    else
        Engine::Debug::LogError("GameUIBehavior '{}': layout is not set", name());
}

void GameUIBehavior::Clear() {
    for (auto& [ref, config] : buildingBtnsTable) {
        // The reference yields null when the button is already gone; then only its table entry is
        // left to drop.
        if (BuildingButton* button = ref.Get()) {
            button->Click.Unsubscribe(Engine::Delegate(this, &GameUIBehavior::OnBuildingBtnClick));
            // Off at once, so the bar's layout and the pointer forget it before the deferred destroy.
            button->gameObject().SetActive(false);
            button->Destroy();
        }
    }
    buildingBtnsTable.clear();
}

void GameUIBehavior::OnBuildingBtnClick(BuildingButton& button) {
    for (auto& [ref, config] : buildingBtnsTable) {
        // Matched by identity, so two buttons for the same building would still be told apart.
        if (ref.Get() != &button) continue;
        BuildingChosenEvent event(*config);
        EventBusController::I().Bus().Publish(event);
        return;
    }
}

void GameUIBehavior::SubscribeToSceneLoading() {
    SceneManager* scenes = Core::FindManager<SceneManager>(
        Core::GlobalRegistry(),
        "GameUIBehavior '{}': no SceneManager in the global registry; the interface is not hidden when the scene "
        "changes",
        name());
    if (!scenes) return;
    const Engine::Delegate<void()> handler(this, &GameUIBehavior::OnSceneStartLoading);
    // Unsubscribing first keeps repeated Init calls from stacking handlers: after two calls with
    // the same manager there is one subscription, not two. If the manager has changed, the old one
    // lets go of this object.
    if (SceneManager* previous = sceneManager.Get()) previous->OnSceneStartLoading.Unsubscribe(handler);
    sceneManager = scenes;
    scenes->OnSceneStartLoading.Subscribe(handler);
}

void GameUIBehavior::OnSceneStartLoading() {
    // Works once per Init: the handler takes itself off the event, and the next Init puts it back.
    if (SceneManager* scenes = sceneManager.Get())
        scenes->OnSceneStartLoading.Unsubscribe(Engine::Delegate(this, &GameUIBehavior::OnSceneStartLoading));
    Hide();
}

void GameUIBehavior::OnRestartGame(const RestartGameEvent&) { Hide(); }

}  // namespace Torvane::GameUI
