/*
 * Assembles the tower-defence sample on the shared sandbox battlefield. Launch stores the options
 * together with a factory for TowerDefenseState; that state reads the duel configuration and then
 * loads the scene, whose builder is Build. Build hands AddMatch to the sandbox as a seam, and
 * AddMatch adds the interface, waves, match controller and end screen. What was made is kept in
 * one static TowerDefenseParts that Parts exposes and the next Build clears.
 */
#include "content/scenes/tower_defense_scene.h"

#include <memory>
#include <utility>

#include "content/prefabs/battle_hud_prefab.h"
#include "content/prefabs/battle_prefabs.h"
#include "content/prefabs/battle_ui_prefab.h"
#include "content/scenes/duel_launcher.h"
#include "content/scenes/tower_defense_autoplayer.h"
#include "content/scenes/tower_defense_controller.h"
#include "content/scenes/tower_defense_state.h"
#include "content/scenes/tower_defense_waves.h"
#include "core/state/state_services.h"
#include "core/ui_layout.h"
#include "data/base_building_config.h"
#include "data/building_set.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/button.h"
#include "match/base_game_scene_controller.h"
#include "match/game_assets.h"
#include "player/game_ui_behavior.h"
#include "player/user_controller.h"
#include "ui/end_game_ui.h"

namespace Torvane::Content {

using namespace Torvane::Engine;

namespace {

// Created on first use and kept until the program ends, so references to it stay valid across
// scene loads; only its contents are replaced.
TowerDefenseParts& LastParts() {
    static TowerDefenseParts parts;
    return parts;
}

constexpr float kSpawnInset = 4.0f;  // the waves appear this far inside the far end

std::vector<Config::BaseBuildingConfig*> Towers() {
    const BuildingSet* set = GameAssets::I().Find<BuildingSet>(TowerDefenseScene::kBuildingSet);
    if (!set) {
        Debug::LogError("{}: no BuildingSet asset \"{}\"; the build bar is empty", TowerDefenseScene::kSceneName,
                        TowerDefenseScene::kBuildingSet);
        // The match goes on without towers to offer, as the controller accepts an empty list.
        return {};
    }
    return set->BuildingConfigs();
}

// Has to run before AddEndScreen and the scene controller's setup: it fills the user's gameUI and
// parts.battleInterface, which those read. With no user or no layout template it leaves both
// untouched.
void BuildInterface(BattleSandboxScene& scene, TowerDefenseParts& parts) {
    UserController* user = scene.userController;
    if (!user || user->gameUILayoutTemplate.empty()) return;
    GameObject& ui = World::Instantiate(user->gameUILayoutTemplate, scene.gameUIHolder);
    user->gameUI = ui.GetComponentInChildren<GameUI::GameUIBehavior>(true);
    // The towers are campaign rewards; the sample lends them whatever the player has opened.
    if (GameUI::GameUIBehavior* bar = user->gameUI.Get()) bar->offerUnopened = true;
    parts.battleInterface = &ui;
}

GameObject* AddEndScreen(BattleSandboxScene& scene) {
    const Prefab* prefab = PrefabRegistry::Find(BattleHudPrefab::kEndGameScreen);
    if (!prefab) {
        Debug::LogError("{}: no template \"{}\"; the match has no end screen", TowerDefenseScene::kSceneName,
                        BattleHudPrefab::kEndGameScreen);
        return nullptr;
    }
    // The end screen gets its link to the battle interface from the user controller, so that link
    // must already be set at this point.
    GameObject& screen = World::Instantiate(*prefab);
    if (auto* ui = screen.GetComponentInChildren<Core::EndGameUI>(true))
        ui->gameUIBehaviour = scene.userController ? scene.userController->gameUI : nullptr;
    // Playing again is the duel's button; the sample is left for the menu.
    for (Button* button : screen.GetComponentsInChildren<Button>(true))
        if (button->gameObject().name == "ReplayButton") button->gameObject().SetActive(false);
    return &screen;
}

void AddMatch(BattleSandboxScene& scene, TowerDefenseParts& parts) {
    BuildInterface(scene, parts);

    GameObject& wavesObject = World::CreateGameObject("TowerDefenseWaves");
    auto& waves = wavesObject.AddComponent<TowerDefenseWaves>();
    // Copies the shipped table into the component, so changing the waves of one match leaves the
    // table as it was.
    waves.waves = TowerDefenseScene::Waves();
    // The far end lies at positive z. With a half length of 30, for example, the units would
    // appear at z = 26, in the middle of the field's width.
    waves.spawnPosition = {0.0f, 0.0f, SandboxLayout::kHalfLength - kSpawnInset};
    parts.waves = &waves;

    GameObject& match = World::CreateGameObject("TowerDefenseController");
    auto& controller = match.AddComponent<TowerDefenseController>();
    controller.userController = scene.userController;
    controller.waves = &waves;
    controller.towers = Towers();
    parts.controller = &controller;

    AddEndScreen(scene);
    if (DuelLauncher::Options().autoplay)
        World::CreateGameObject("TowerDefenseAutoplayer").AddComponent<TowerDefenseAutoplayer>();

    // Last: its Start announces the sets and starts the match once everything above woke.
    auto& sceneController = World::CreateGameObject("TowerDefenseSceneController").AddComponent<BaseGameSceneController>();
    // The interface is linked only when it was built and its root carries a UILayout; otherwise
    // the field keeps its default.
    sceneController.gameController = &controller;
    if (auto* layout = parts.battleInterface ? parts.battleInterface->GetComponent<Core::UILayout>() : nullptr)
        sceneController.gameUI = Ref<Core::UILayout>(layout);
}

}  // namespace

// The scene is loaded from the callback, hence not before the configuration has been read, since
// the units take their numbers from it. The callback holds this state's pointer, so the state must
// still exist when it runs.
void TowerDefenseState::OnEnter() {
    Core::State::StateServices::Current().readDuelConfig([this] { LoadOwnScene(TowerDefenseScene::kSceneName); });
}

// Each row gives unit asset, count, start and spacing. The first wave sends its three units at 10,
// 12 and 14 seconds, the last its eight from 135 to 142. Starts should ascend, because
// TowerDefenseWaves works through the rows in order and a later row waits for the one before it to
// be sent in full.
const std::vector<TowerDefenseWave>& TowerDefenseScene::Waves() {
    static const std::vector<TowerDefenseWave> waves = {
        {"Skeleton1", 3, 10.0f, 2.0f},  {"Skeleton1", 5, 35.0f, 1.5f}, {"AxeGirl1", 3, 60.0f, 2.0f},
        {"Skeleton2", 5, 85.0f, 1.5f},  {"AxeGirl1", 4, 110.0f, 1.5f}, {"Skeleton1", 8, 135.0f, 1.0f},
    };
    return waves;
}

void TowerDefenseScene::Launch(DuelOptions options) {
    // Replaces any enterState the caller had set, so these options lead into this sample whatever
    // they were prepared for.
    options.enterState = [] { return std::make_unique<TowerDefenseState>(); };
    DuelLauncher::SetOptions(std::move(options));
}

const TowerDefenseParts& TowerDefenseScene::Parts() { return LastParts(); }

void TowerDefenseScene::Build() {
    RegisterBattlePrefabs();
    BattleSandbox::RegisterPrefabs();
    TowerDefenseParts& parts = LastParts();
    // Drops the references of an earlier build before new ones are stored.
    parts = {};
    BattleSandboxSeams seams;
    // Capturing by reference is sound because the parts are static. AddMatch takes the sandbox as
    // an argument, since parts.sandbox is assigned only once BattleSandbox::Build has returned.
    seams.addMatch = [&parts](BattleSandboxScene& scene) { AddMatch(scene, parts); };
    parts.sandbox = BattleSandbox::Build(seams);
}

}  // namespace Torvane::Content
