/*
 * Creates launch objects that outlive a scene: the progress record and talent generator, the race
 * service and set keeper, and the loading panel. The progress objects and the panel hang under the
 * state controller's object, while the race service and keeper are roots marked to survive scene
 * loads. Assets are looked up while the objects are built, so the asset database must be filled
 * first. The panel also looks for the scene manager under the given object, which therefore has to
 * be there already.
 */
#include "content/scenes/launch_objects.h"

#include <algorithm>

#include "content/scenes/main_menu_scene.h"
#include "content/prefabs/menu_widgets.h"
#include "content/prefabs/ui_parts.h"
#include "core/scene_manager.h"
#include "data/passive_ability.h"
#include "data/race_config.h"
#include "data/unit_configs_config.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "match/game_assets.h"
#include "match/player_game_set_controller.h"
#include "progression/player_progress.h"
#include "progression/race_service.h"
#include "progression/talants_generator.h"
#include "ui/scene_loading_panel.h"

namespace Torvane::Content {

namespace {

using Engine::GameObject;
using namespace MenuWidgets;

constexpr int kLoadingSortingOrder = 100;  // above every scene's interface
constexpr int kDefaultFraction = 2;
constexpr int kRatingDelta = 25;

// Passing false to SetParent keeps the child's local transform instead of its world position.
GameObject& ChildOf(GameObject& app, const char* name) {
    GameObject& object = Engine::World::CreateGameObject(name);
    object.transform().SetParent(&app.transform(), false);
    return object;
}

template <class Asset>
std::vector<Asset*> ByKind() {
    std::vector<Asset*> assets = GameAssets::I().All<Asset>();
    // Puts the assets in the order of their unit kinds, so both talent lists follow one order
    // whatever order the database returns. The sort is stable: assets of the same kind keep the
    // database's order.
    std::stable_sort(assets.begin(), assets.end(), [](const Asset* a, const Asset* b) { return a->unitKind < b->unitKind; });
    return assets;
}

}  // namespace

void AddProgressObjects(GameObject& app) {
    GameObject& object = ChildOf(app, "PlayerProgress");
    auto& progress = object.AddComponent<PlayerProgress>();
    progress.ratingDelta = kRatingDelta;
    progress.newCardSeconds = MainMenuScene::kCardSeconds;  // the same countdown the menu's pool deals
    auto& talents = ChildOf(app, "TalantsGenerator").AddComponent<TalantsGenerator>();
    talents.defaultFraction = kDefaultFraction;
    for (PassiveAbility* passive : ByKind<PassiveAbility>()) talents.passiveAbilities.push_back(passive);
    for (UnitConfigsConfig* group : ByKind<UnitConfigsConfig>()) talents.unitConfigs.push_back(group);
    // Fewer than six is only logged; the generator stays in place with the talents that were
    // found.
    if (talents.passiveAbilities.size() < 6)
        Engine::Debug::LogError("TalantsGenerator: the assets hold talents for {} unit kinds instead of 6",
                                talents.passiveAbilities.size());
}

void AddSetKeepers() {
    // Roots of their own: behaviours start in hierarchy order, and these must start after the
    // installer, which is a root created before them.
    GameObject& raceObject = Engine::World::CreateGameObject("RaceService");
    // Needed on this object and on the keeper below, because neither has a persistent parent to
    // keep it through a scene load.
    raceObject.DontDestroyOnLoad();
    auto& races = raceObject.AddComponent<RaceService>();
    races.allinceRaceConfig = GameAssets::I().Find<RaceConfig>("KingdomRace");
    races.immortalRaceConfig = GameAssets::I().Find<RaceConfig>("ImmortalsRace");
    GameObject& keeper = Engine::World::CreateGameObject("PlayerGameSetController");
    keeper.DontDestroyOnLoad();
    keeper.AddComponent<PlayerGameSetController>();
}

void AddSceneLoadingPanel(GameObject& app) {
    RegisterSprites();
    GameObject& root = ChildOf(app, "SceneLoadingPanel");
    root.AddComponent<Engine::RectTransform>();
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = kLoadingSortingOrder;
    root.AddComponent<Engine::CanvasScaler>();
    // Stretched over the whole canvas, which sorts at 100.
    UiParts::ImageOn(Stretched(root, "Cover"), kBackground, true);  // nothing underneath takes presses meanwhile
    Label(root, "Title", "LOADING", 44, {0.5f, 0.5f}, {600.0f, 60.0f}, {0.0f, 50.0f}, kGold);
    UiParts::AddImage(root, "BarBase", kBarBase, {0.5f, 0.5f}, {600.0f, 28.0f}, {0.0f, -20.0f});
    // Shares its centre with the base but is 592 by 20 against 600 by 28, which leaves a rim of 4
    // units on each side.
    Engine::Image& fill = UiParts::AddImage(root, "BarFill", kBarFill, {0.5f, 0.5f}, {592.0f, 20.0f}, {0.0f, -20.0f});
    // As a horizontally filled image the bar grows by its fill amount, not its size: 0.5 shows 296
    // of the 592 units. It starts at 0, so the bar is empty before the first progress arrives.
    fill.type = Engine::ImageType::Filled;
    fill.fillMethod = Engine::FillMethod::Horizontal;
    fill.SetFillAmount(0.0f);
    auto& panel = root.AddComponent<SceneLoadingPanel>();
    panel.loadingBar = &fill;
    // The search covers the children of the given object. If none holds a scene manager, the
    // panel's reference is left as it was.
    if (SceneManager* scenes = app.GetComponentInChildren<SceneManager>(true)) panel.sceneManager = scenes;
}

}  // namespace Torvane::Content
