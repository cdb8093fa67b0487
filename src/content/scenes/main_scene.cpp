/*
 * Builds the duel scene through two callbacks that the battle sandbox receives: one adds the
 * interface and the spells, the other the opponent and the match. Both work on one shared parts
 * record. The first stores the battle interface and the HUD there, and the second looks in them
 * for the clock, the quit button and the layout, so the spells have to come first. Objects whose
 * components need data when they wake are made inactive, filled and then activated. A missing
 * spell, template or HUD part costs its own feature, while the rest of the scene is still built.
 */
#include "content/scenes/main_scene.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ai/bot_build_point.h"
#include "ai/game_ai_controller.h"
#include "audio/battle_team_music_player.h"
#include "content/scenes/duel_opponent_content.h"
#include "content/prefabs/awards_panel_prefab.h"
#include "content/prefabs/battle_hud_prefab.h"
#include "content/prefabs/battle_prefabs.h"
#include "content/prefabs/battle_ui_prefab.h"
#include "content/prefabs/building_prefabs.h"
#include "content/prefabs/spell_prefabs.h"
#include "content/scenes/autoplayer.h"
#include "content/scenes/duel_launcher.h"
#include "content/scenes/match_reporter.h"
#include "core/state/app_state_controller.h"
#include "core/ui_layout.h"
#include "data/base_building_config.h"
#include "data/base_unit_config.h"
#include "data/spell_asset.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/layer_mask.h"
#include "engine/core/prefab.h"
#include "engine/core/prefab_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "match/duel_timer_controller.h"
#include "match/game_assets.h"
#include "match/game_context.h"
#include "match/main_scene_controller.h"
#include "player/camera_mover.h"
#include "player/spell_pointer.h"
#include "player/spells_caster.h"
#include "player/spells_holder.h"
#include "player/user_controller.h"
#include "player/user_spell_caster.h"
#include "progression/warleaders_config_loader.h"
#include "ui/awards_panel.h"
#include "progression/awards_view_config.h"
#include "ui/end_game_ui.h"
#include "ui/game_quit_button.h"
#include "ui/game_timer_label.h"
#include "player/game_ui_behavior.h"
#include "ui/game_ui_layout.h"
#include "core/popup_manager.h"
#include "ui/spells_panel.h"

namespace Torvane::Content {

using namespace Torvane::Engine;

namespace {

// Static storage lets the callbacks in Build hold a reference to it without a lifetime concern.
// Each build overwrites the same record.
MainSceneParts& LastParts() {
    static MainSceneParts parts;
    return parts;
}

// The panel's buttons take the race's spells in this order.
constexpr const char* kSpellAssets[] = {"KingdomVolley",     "ImmortalsMeteor",    "KingdomLightning",
                                        "ImmortalsColdBolt", "KingdomDefenceArea", "ImmortalsCorruptionArea"};

GameObject& Child(GameObject& parent, const std::string& name) {
    GameObject& go = World::CreateGameObject(name);
    go.transform().SetParent(&parent.transform(), false);
    return go;
}

// Returns copies of the records in panel order. A missing asset leaves no gap, so the later ones
// move up: without KingdomLightning, ImmortalsColdBolt goes from index 2 + 1 to index 2.
std::vector<SpellAsset> SpellAssets() {
    std::vector<SpellAsset> spells;
    for (const char* name : kSpellAssets) {
        if (const SpellAsset* spell = GameAssets::I().FindRecord<SpellAsset>(name))
            spells.push_back(*spell);
        else
            Debug::LogError("{}: no SpellAsset \"{}\"; its spell is left out", MainScene::kSceneName, name);
    }
    return spells;
}

// The battle interface and the HUD under one root, so that the root's PopupManager, the one
// the state registry hands out, holds the upgrade panel as well as the exit popup and clock.
void BuildInterface(BattleSandboxScene& scene, MainSceneParts& parts) {
    // On this early return the interface and HUD handles stay null, which the later steps test
    // before they search in them.
    UserController* user = scene.userController;
    if (!user || user->gameUILayoutTemplate.empty()) {
        Debug::LogError("{}: the sandbox made no battle interface template (gameUILayoutTemplate)",
                        MainScene::kSceneName);
        return;
    }
    // The lambda captures this template by value, so the combined template carries its own copy
    // and does not refer back to the controller's member.
    const Prefab battleUI = user->gameUILayoutTemplate;
    const Prefab combined(battleUI.name(), [battleUI](GameObject& root) {
        battleUI.Build(root);
        GameObject& hud = World::CreateGameObject("Hud");
        hud.transform().SetParent(&root.transform(), false);
        BattleHudPrefab::BuildHud(hud, true);
    });
    GameObject& ui = World::Instantiate(combined, scene.gameUIHolder);
    // Depends on the instance just made. The end screen later gets this same pointer from the user
    // controller.
    user->gameUI = ui.GetComponentInChildren<GameUI::GameUIBehavior>(true);
    parts.battleInterface = &ui;
    parts.hud = nullptr;
    // The HUD is found by the name it was given in the lambda above, so the two strings must stay
    // equal. Only direct children are looked at, and if several had the name the last would win.
    for (Transform* child : ui.transform().children())
        if (child->gameObject().name == "Hud") parts.hud = child->gameObject();
}

// Builds the interface first, because the spell panel that the user's caster needs lies in the
// HUD. Without a user controller it stops there and no spell objects are made.
void AddSpells(BattleSandboxScene& scene, MainSceneParts& parts) {
    BuildInterface(scene, parts);
    UserController* user = scene.userController;
    if (!user) return;
    const std::vector<SpellAsset> spells = SpellAssets();

    // The holder collects its spells when it wakes, so they go in first.
    GameObject& holderObject = World::CreateGameObject("Spells");
    holderObject.SetActive(false);
    for (const SpellAsset& spell : spells) {
        // The asset's Spell field is the name of a template, not an object. An unknown name skips
        // that one spell in the holder, although its asset still goes into the caster's list.
        if (const Prefab* prefab = PrefabRegistry::Find(spell.Spell))
            World::Instantiate(*prefab, &holderObject.transform());
        else
            Debug::LogError("{}: no template \"{}\" for the spell asset's Spell", MainScene::kSceneName, spell.Spell);
    }
    // Added while the object is inactive and after the spell children, so that waking it below
    // finds them all.
    holderObject.AddComponent<SpellsHolder>();
    holderObject.SetActive(true);

    // Stays null when the template is missing, and the caster is built all the same.
    SpellPointer* pointer = nullptr;
    if (const Prefab* prefab = PrefabRegistry::Find(SpellPrefabs::kPointer))
        pointer = World::Instantiate(*prefab).GetComponentInChildren<SpellPointer>(true);
    else
        Debug::LogError("{}: no template \"{}\"; spells are aimed without a marker", MainScene::kSceneName,
                        SpellPrefabs::kPointer);

    GameObject& casterObject = World::CreateGameObject("SpellsCaster");
    // Two components that refer to each other's data share this object. Keeping it inactive until
    // the last field is set means neither wakes half filled.
    casterObject.SetActive(false);
    auto& caster = casterObject.AddComponent<SpellsCaster>();
    caster.userController = user;
    caster.spellAssets = spells;
    auto& userCaster = casterObject.AddComponent<Core::UserSpellCaster>();
    userCaster.spellsCaster = &caster;
    userCaster.userController = user;
    userCaster.spellRariusPointer = pointer;
    // Limits the aiming ray to the Map layer, so units and buildings on other layers do not stop
    // it.
    userCaster.raycastMask = LayerMask::GetMask("Map");
    userCaster.popUpText = BattleUIPrefab::NotEnoghTextTemplate();
    userCaster.cameraMover = scene.cameraMover;
    // The HUD handle may be null after a failed interface build, so it is tested before the
    // search. Both cases end in the same error below.
    UI::SpellsPanel* panel = parts.hud ? parts.hud->GetComponentInChildren<UI::SpellsPanel>(true) : nullptr;
    if (panel)
        userCaster.spellsPanel = Ref<UI::ISpellsPanel>(panel);
    else
        Debug::LogError("{}: the HUD has no SpellsPanel; spells cannot be chosen", MainScene::kSceneName);
    casterObject.SetActive(true);
    // Registers the user's caster as an ability only after its object is active and its fields are
    // set.
    user->abilities.push_back(&userCaster);
}

constexpr int kSitesPerRow = 6;  // SandboxLayout::BuildingSite's rows

// Counts rows by asking for the first site of each until BuildingSite throws. If a team had 18
// sites, 0, 6 and 12 would succeed and 18 would throw, giving 3. The exception is the only way out
// of the loop, and one of another type passes through to the caller.
int SiteRows(Torvane::Team team) {
    int rows = 0;
    for (;; ++rows) {
        try {
            SandboxLayout::BuildingSite(team, rows * kSitesPerRow);
        } catch (const std::invalid_argument&) {
            return rows;
        }
    }
}

// Makes the computer player with its build points as children. The object wakes only when the
// points, the duel content and the warleader config are all in place.
GameAIController& AddOpponent() {
    GameObject& botObject = World::CreateGameObject("GameAIController");
    botObject.SetActive(false);  // the build points are its children before it wakes
    // Two rows of four in front of its castle, the row by the castle first, a site apart:
    // wider than any building.
    const int lastRow = SiteRows(Torvane::Team::Team2) - 1;
    // With three rows, lastRow is 2: points 0 to 3 take sites 13 to 16, and points 4 to 7 take
    // sites 7 to 10. Columns 0 and 5 stay free. The layout needs at least two rows, since the
    // second four go to lastRow - 1.
    for (int i = 0; i < MainScene::kBotBuildPoints; ++i) {
        const int row = lastRow - i / 4, column = 1 + i % 4;
        GameObject& point = Child(botObject, "BuildPoint" + std::to_string(i));
        point.transform().SetPosition(SandboxLayout::BuildingSite(Torvane::Team::Team2, row * kSitesPerRow + column));
        point.AddComponent<BotBuildPoint>().Point = &point.transform();
    }
    auto& bot = botObject.AddComponent<GameAIController>();
    DuelOpponentContent::Apply(bot);
    bot.warleadersConfig = Warleaders::WarleadersConfigLoader::LoadShipped();
    botObject.SetActive(true);
    return bot;
}

// Makes the panel and gives it two lookups that turn a reward's type into a name and picture.
// Returns null if the template holds no AwardsPanel.
UI::AwardsPanel* AddAwardsPanel(MainSceneParts& parts) {
    std::shared_ptr<const Awards::AwardsViewConfig> view;
    // The record is copied into shared ownership, so the panel's view does not depend on the
    // asset's own storage. If it is missing, view stays null and the panel is still made.
    if (const auto* config = GameAssets::I().FindRecord<Awards::AwardsViewConfig>("AwardsViewConfig"))
        view = std::make_shared<const Awards::AwardsViewConfig>(*config);
    else
        Debug::LogError("{}: no AwardsViewConfig asset \"AwardsViewConfig\"; awards show no pictures",
                        MainScene::kSceneName);
    GameObject& root = World::Instantiate(AwardsPanelPrefab::Create(view));
    parts.awardsPanel = root;
    auto* panel = root.GetComponentInChildren<UI::AwardsPanel>(true);
    if (!panel) return nullptr;
    // Captures nothing and searches the loaded assets at each call, so it sees the assets present
    // at that time. The first config of the type wins, and no match gives nullopt.
    panel->findBuildingConfig = [](Config::BuildingType type) -> std::optional<UI::AwardsPanel::RewardView> {
        for (Config::BaseBuildingConfig* config : GameAssets::I().All<Config::BaseBuildingConfig>())
            if (config->BuildingType() == type) return UI::AwardsPanel::RewardView{config->assetName(), config->Icon()};
        return std::nullopt;
    };
    panel->findUnitConfig = [](Data::UnitType type) -> std::optional<UI::AwardsPanel::RewardView> {
        for (Config::BaseUnitConfig* config : GameAssets::I().All<Config::BaseUnitConfig>())
            if (config->UnitType() == type) return UI::AwardsPanel::RewardView{config->assetName(), ""};
        return std::nullopt;
    };
    return panel;
}

// Assembles the match from the opponent, clock, end screen and award panel, then joins them in the
// game controller. The parts are made before the controller because it takes pointers to them.
void AddMatch(BattleSandboxScene& scene, MainSceneParts& parts) {
    GameAIController& bot = AddOpponent();
    parts.opponent = &bot;

    GameObject& match = World::CreateGameObject("MainGameController");
    auto& timer = match.AddComponent<DuelTimerController>();
    timer.matchTimer = MainScene::kMatchSeconds;
    // Looked up in the template itself: the HUD's popup list is only filled when it wakes.
    if (auto* label = parts.hud ? parts.hud->GetComponentInChildren<UI::GameTimerLabel>(true) : nullptr)
        timer.gameTimerLabel = Ref<ITimerLabel>(label);
    else
        Debug::LogError("{}: the HUD has no GameTimerLabel; the duel clock is not shown", MainScene::kSceneName);

    GameObject* endScreen = nullptr;  // alive for this call
    if (const Prefab* prefab = PrefabRegistry::Find(BattleHudPrefab::kEndGameScreen)) {
        endScreen = &World::Instantiate(*prefab);
        if (auto* ui = endScreen->GetComponentInChildren<Core::EndGameUI>(true))
            ui->gameUIBehaviour = scene.userController ? scene.userController->gameUI : nullptr;
        // Stays active so that the screen's Start runs (hiding it and listening for the end)
        // before the match can end.
    } else {
        Debug::LogError("{}: no template \"{}\"; the duel has no end screen", MainScene::kSceneName,
                        BattleHudPrefab::kEndGameScreen);
    }
    parts.endScreen = endScreen;

    // The controller is on the same object as the timer. The opponent and the user come from
    // outside it, and gameEndCanvas is set only if an end screen was made.
    auto& controller = match.AddComponent<Core::MainGameController>();
    controller.userController = scene.userController;
    controller.botController = Ref<IDuelOpponent>(&bot);
    controller.timerController = &timer;
    controller.awardsPanel = AddAwardsPanel(parts);
    if (endScreen) controller.gameEndCanvas = *endScreen;
    parts.gameController = &controller;

    match.AddComponent<BattleTeamMusicPlayer>();

    const DuelOptions& options = DuelLauncher::Options();
    // Autoplay without a report path still gets a reporter, which then logs the result and writes
    // no file. A path without autoplay reports a duel that a person plays.
    if (options.autoplay || !options.reportPath.empty()) match.AddComponent<MatchReporter>();
    if (options.autoplay) World::CreateGameObject("Autoplayer").AddComponent<Autoplayer>();

    // Last: its Start announces the sets and starts the duel once everything above woke.
    GameObject& sceneObject = World::CreateGameObject("MainSceneController");
    auto& sceneController = sceneObject.AddComponent<MainSceneController>();
    sceneController.gameController = &controller;
    // The quit button and the layout are optional here: if either is not found, its field is left
    // alone and nothing is logged.
    if (auto* quit = parts.hud ? parts.hud->GetComponentInChildren<GameUI::GameQuitButton>(true) : nullptr)
        sceneController.gameQuitButton = Ref<IGameQuitButton>(quit);
    if (auto* layout = parts.battleInterface ? parts.battleInterface->GetComponent<Core::UILayout>() : nullptr)
        sceneController.gameUI = Ref<Core::UILayout>(layout);
}

}  // namespace

void MainScene::RegisterPrefabs() {
    RegisterBattlePrefabs();  // units, projectiles, effects, buildings, spells, HUD
    BattleSandbox::RegisterPrefabs();
}

const MainSceneParts& MainScene::Parts() { return LastParts(); }

void MainScene::Build() {
    // Templates have to be registered before the sandbox is built, because the callbacks find them
    // by name in the registry.
    RegisterPrefabs();
    BattleUIPrefab::RegisterBuildingSprites(GameAssets::I().All<Config::BaseBuildingConfig>());
    BattleHudPrefab::RegisterSpellSprites(SpellAssets());
    MainSceneParts& parts = LastParts();
    parts = {};
    BattleSandboxSeams seams;
    seams.addSpells = [&parts](BattleSandboxScene& scene) { AddSpells(scene, parts); };
    seams.addMatch = [&parts](BattleSandboxScene& scene) { AddMatch(scene, parts); };
    // The callbacks run before this assignment, so parts.sandbox is still cleared while they work.
    // That is why they take the scene as an argument.
    parts.sandbox = BattleSandbox::Build(seams);
}

}  // namespace Torvane::Content
