/*
 * Builds the campaign's wave levels on the shared sandbox battlefield. RegisterScenes ties each
 * level's scene name to Build, which registers the sprites, clears the shared parts and gives the
 * sandbox two seams, one for spells and one for the match. AddLevel fills the second: waves,
 * scripted opponent, level number popup, end screen, match controller and, if asked for, reporter
 * and autoplayer. The scene controller comes last because its Start sets the level going. Parts
 * keeps the result available until the next build.
 */
#include "content/wave_level_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "ai/bot_build_point.h"
#include "ai/pve_ai_controller.h"
#include "audio/battle_team_music_player.h"
#include "content/autoplayer.h"
#include "content/awards_panel_prefab.h"
#include "content/battle_hud_prefab.h"
#include "content/battle_ui_prefab.h"
#include "content/campaign_levels.h"
#include "content/campaign_map_scene.h"
#include "content/level_launcher.h"
#include "content/main_scene.h"
#include "content/match_reporter.h"
#include "content/scenes.h"
#include "content/ui_parts.h"
#include "core/state/app_state.h"
#include "core/state/pve_state.h"
#include "core/ui_layout.h"
#include "data/base_building_config.h"
#include "data/base_castle_config.h"
#include "data/base_unit_config.h"
#include "data/spell_asset.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/prefab_registry.h"
#include "engine/rect_transform.h"
#include "engine/scene_registry.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "match/game_assets.h"
#include "match/wave_game_controller.h"
#include "match/wave_timer.h"
#include "match/waves_controller.h"
#include "match/waves_scene_controller.h"
#include "player/user_controller.h"
#include "ui/awards_panel.h"
#include "ui/end_game_buttons_controller.h"
#include "ui/end_game_ui.h"
#include "ui/game_quit_button.h"
#include "ui/game_ui_behavior.h"
#include "ui/level_id_popup.h"
#include "ui/waves_presenter.h"
#include "units/spawn_point.h"

namespace Torvane::Content {

using namespace Torvane::Engine;
using namespace UiParts;

namespace {

constexpr const char* kWhat = "WaveLevelScene";
constexpr const char* kDigitSprite = "LevelId/Digit";
constexpr const char* kWaveTimerSprite = "Hud/WaveTimer";
constexpr int kLevelIdSortingOrder = 12;  // over the HUD, under the end screen

// One static instance serves every level, so its address stays the same and may be handed out;
// Build empties it before each use.
WaveLevelParts& LastParts() {
    static WaveLevelParts parts;
    return parts;
}

// Returns a reference so that Build can raise the count. It is not reset between levels, which
// lets a caller tell that a scene was built anew.
int& Builds() {
    static int builds = 0;
    return builds;
}

GameObject& Object(const std::string& name, GameObject* parent = nullptr) {
    GameObject& go = World::CreateGameObject(name);
    if (parent) go.transform().SetParent(&parent->transform(), false);
    return go;
}

// The first match wins. A missing castle is logged and returned as null, and both callers store
// that null without checking it.
const CastleConfig* CastleOf(Torvane::Race race) {
    for (CastleConfig* config : GameAssets::I().All<CastleConfig>())
        if (config->race == race) return config;
    Debug::LogError("{}: no castle configuration of race {} is loaded", kWhat, static_cast<int>(race));
    return nullptr;
}

// Stays silent on a miss, unlike CastleOf, because AddOpponent logs it together with the level.
Config::BaseBuildingConfig* BuildingOf(Config::BuildingType type) {
    for (Config::BaseBuildingConfig* config : GameAssets::I().All<Config::BaseBuildingConfig>())
        if (config->BuildingType() == type) return config;
    return nullptr;
}

void RegisterSprites() {
    // Registers ten sprites whose names end in the digit they show; AddLevelIdPopup puts together
    // the same names, so the two must change together.
    for (int digit = 0; digit < 10; ++digit)
        Register(MakeSprite(kDigitSprite + std::to_string(digit), SpriteShape::Star, {0.95f, 0.75f, 0.2f, 1.0f},
                            {0.45f, 0.3f, 0.05f, 1.0f}, std::to_string(digit), {180.0f, 180.0f}));
    Register(MakeSprite(kWaveTimerSprite, SpriteShape::RoundedRectangle, {0.95f, 0.85f, 0.3f, 1.0f}, Color::clear(),
                        {}, {400.0f, 8.0f}));
}

// The build points, two rows of four in front of the castle, the row by the castle first.
std::vector<BotBuildPoint*> AddBuildPoints(GameObject& owner) {
    // Finds out how many rows there are by asking for the first site of each, six sites to a row,
    // until BuildingSite throws. If the field had four rows, sites 0, 6, 12 and 18 would be
    // accepted, site 24 would throw and rows would be 4.
    int rows = 0;
    for (;; ++rows) {
        try {
            SandboxLayout::BuildingSite(Torvane::Team::Team2, rows * 6);
        } catch (const std::invalid_argument&) {
            break;
        }
    }
    std::vector<BotBuildPoint*> points;
    for (int i = 0; i < kLevelBuildPoints; ++i) {
        // Counts rows back from the last and uses columns 1 to 4, leaving the outer columns 0 and
        // 5 free. With four rows, i = 5 gives row 3 - 1 = 2 and column 1 + 1 = 2, which is site 2
        // * 6 + 2 = 14.
        const int row = rows - 1 - i / 4, column = 1 + i % 4;
        GameObject& point = Object("BuildPoint" + std::to_string(i), &owner);
        point.transform().SetPosition(SandboxLayout::BuildingSite(Torvane::Team::Team2, row * 6 + column));
        auto& buildPoint = point.AddComponent<BotBuildPoint>();
        buildPoint.Point = &point.transform();
        // The position in this list is the number by which level scripts name a point, so changing
        // the order would move the buildings of every script.
        points.push_back(&buildPoint);
    }
    return points;
}

// Translates the level's design into the opponent's own steps, in script order. Asset types become
// configurations and point numbers become pointers to the build points made here, which are
// children of the opponent's object.
PVEAIController& AddOpponent(int level) {
    GameObject& botObject = Object("PVEAIController");
    const std::vector<BotBuildPoint*> points = AddBuildPoints(botObject);
    auto& bot = botObject.AddComponent<PVEAIController>();
    bot.castleConfig = CastleOf(Torvane::Race::Immortals);
    const LevelDesign& design = CampaignLevelDesign(level);
    bot.additionalGold = design.additionalGold;
    for (const LevelScriptStep& step : design.steps) {
        PVEAIController::BotStepData data;
        // A number outside the list, such as -1, leaves the step's point at its default; the step
        // itself is kept.
        const bool pointed = step.point >= 0 && step.point < static_cast<int>(points.size());
        switch (step.kind) {
            // A skip is still added to the list, so it takes up a place in the sequence.
            case LevelScriptStep::Kind::Skip: data.skip = true; break;
            case LevelScriptStep::Kind::Build:
                data.BuildBuilding = BuildingOf(step.building);
                if (!data.BuildBuilding)
                    Debug::LogError("{}: level {}: no building asset of type {}; the step is left out", kWhat, level,
                                    static_cast<int>(step.building));
                if (pointed) data.BuildPoint = points[static_cast<std::size_t>(step.point)];
                // Inside the switch, continue goes on with the enclosing for loop, so this step
                // never reaches push_back and the following steps move up.
                if (!data.BuildBuilding) continue;
                break;
            case LevelScriptStep::Kind::Upgrade:
                if (pointed) data.UpgradeBuildingPoint = points[static_cast<std::size_t>(step.point)];
                data.UpgradeNode = step.upgradeNode;
                break;
        }
        bot.steps.push_back(data);
    }
    return bot;
}

// Creates the spawn point and the waves controller, then connects the display. Both are stored in
// the parts before the HUD is looked at, so a level without a waves label still sends its waves
// and only lacks the display.
WavesController& AddWaves(WaveLevelParts& parts) {
    GameObject& wavesObject = Object("WavesController");
    GameObject& spawnObject = Object("SpawnPointA", &wavesObject);
    // The units appear kSpawnInset before the Team2 castle's position along z, not on the castle
    // itself.
    spawnObject.transform().SetPosition(SandboxLayout::CastlePosition(Torvane::Team::Team2) -
                                        Vector3{0.0f, 0.0f, WaveLevelScene::kSpawnInset});
    auto& spawn = spawnObject.AddComponent<SpawnPoint>();
    spawn.spawnPointType = Data::SpawnPointType::SpawnPointA;
    spawn.unitsOffset = WaveLevelScene::kSpawnScatter;
    auto& waves = wavesObject.AddComponent<WavesController>();
    waves.spawnPoints = {&spawn};
    parts.spawnPoint = &spawn;
    parts.waves = &waves;

    // The HUD has to be in the parts before this runs; nothing here creates it.
    GameObject* hud = parts.hud.Get();
    auto* presenter = hud ? hud->GetComponentInChildren<UI::WavesPresenter>(true) : nullptr;
    if (!presenter) {
        Debug::LogError("{}: the HUD has no waves label; the waves are not shown", kWhat);
        return waves;
    }
    presenter->wavesController = Ref<IWavesProgress>(&waves);
    // The countdown to the next wave, a thin bar under the label.
    GameObject& timerObject = Object("WaveTimer", &presenter->gameObject());
    Place(timerObject, {0.5f, 0.0f}, {400.0f, 8.0f}, {0.0f, 4.0f});
    Image& fill = ImageOn(timerObject, kWaveTimerSprite, false);
    // A filled image shows only the given share of its width, so WaveTimer can move the bar
    // without resizing it. It starts at 0, that is, empty.
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.SetFillAmount(0.0f);
    auto& timer = timerObject.AddComponent<WaveTimer>();
    timer.image = &fill;
    timer.wavesController = &waves;
    return waves;
}

// Under the battle interface's root, whose popup manager the scene controller asks for it.
void AddLevelIdPopup(WaveLevelParts& parts) {
    GameObject* root = parts.battleInterface.Get();
    // Without a battle interface there is nothing to hang the popup on, so the level goes without
    // one and parts.levelIdPopup stays empty.
    if (!root) return;
    GameObject& popupObject = Object("LevelIdPopup", root);
    RectTransform& rect = popupObject.AddComponent<RectTransform>();
    rect.StretchToParent();
    auto& canvas = popupObject.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = kLevelIdSortingOrder;
    auto& group = popupObject.AddComponent<CanvasGroup>();
    // The popup's canvas lies over the HUD, so it must not catch the pointer; otherwise the
    // buttons beneath could not be pressed while the number shows.
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    auto& popup = popupObject.AddComponent<UI::LevelIdPopup>();
    for (int digit = 0; digit < 10; ++digit) popup.digitIcons[static_cast<std::size_t>(digit)] = kDigitSprite + std::to_string(digit);
    // The digits are 180 wide with their centres 95 to the left and right of the middle, which
    // leaves a gap of 190 - 180 = 10 between them.
    popup.firstDigitImage = &AddImage(popupObject, "FirstDigit", "", {0.5f, 0.6f}, {180.0f, 180.0f}, {-95.0f, 0.0f});
    popup.secondDigitImage = &AddImage(popupObject, "SecondDigit", "", {0.5f, 0.6f}, {180.0f, 180.0f}, {95.0f, 0.0f});
    popup.canvasGroup = &group;
    // Switched off only after everything is in place, so the number is hidden until the popup is
    // shown.
    popupObject.SetActive(false);
    parts.levelIdPopup = popupObject;
}

// Builds the waves and the opponent first because the match controller refers to both, then the
// screens, the controller and the optional helpers. The scene parameter supplies the user
// controller, as parts.sandbox is not filled yet at this point.
void AddLevel(BattleSandboxScene& scene, WaveLevelParts& parts, int level) {
    WavesController& waves = AddWaves(parts);
    PVEAIController& bot = AddOpponent(level);
    parts.opponent = &bot;
    AddLevelIdPopup(parts);

    GameObject* endScreen = nullptr;
    if (const Prefab* prefab = PrefabRegistry::Find(BattleHudPrefab::kEndGameScreen)) {
        endScreen = &World::Instantiate(*prefab);
        if (auto* ui = endScreen->GetComponentInChildren<Core::EndGameUI>(true))
            ui->gameUIBehaviour = scene.userController ? scene.userController->gameUI : nullptr;
        // Until the main menu holds the map, the map button opens the map's own scene.
        for (EndGameButtonsController* buttons : endScreen->GetComponentsInChildren<EndGameButtonsController>(true))
            buttons->mapState = [] { return CampaignMapScene::MakeState(); };
    } else {
        Debug::LogError("{}: no template \"{}\"; the level has no end screen", kWhat, BattleHudPrefab::kEndGameScreen);
    }
    // Null when the template is missing; the match controller then keeps its default gameEndCanvas
    // and the level can still be played.
    parts.endScreen = endScreen;

    GameObject& match = Object("WaveGameController");
    auto& controller = match.AddComponent<Core::WaveGameController>();
    controller.wavesController = &waves;
    controller.userController = scene.userController;
    // The opponent is passed through its IPVEOpponent interface, as the waves were passed to the
    // label through IWavesProgress.
    controller.pveAIController = Ref<IPVEOpponent>(&bot);
    controller.castleConfig = CastleOf(Torvane::Race::Kingdom);
    controller.awardsPanel = MainScene::AddAwardsPanel(parts);
    if (endScreen) controller.gameEndCanvas = *endScreen;
    parts.gameController = &controller;
    parts.match = &controller;
    match.AddComponent<BattleTeamMusicPlayer>();

    const LevelOptions& options = LevelLauncher::Options();
    // A reporter is added for autoplay, for a requested report or while the launcher is running,
    // so a level played by hand gets none unless one of these holds.
    if (options.autoplay || !options.reportPath.empty() || LevelLauncher::Running()) {
        auto& reporter = match.AddComponent<MatchReporter>();
        // A campaign run writes one report of all its tries; a single level writes its own.
        if (!options.campaign) {
            reporter.reportPath = options.reportPath;
            reporter.quitWhenDone = options.quitWhenDone;
        }
        // Set for single levels and campaign runs alike. In a campaign the reporter is given no
        // path and no order to quit, so this call is how the launcher learns the result of each
        // try.
        reporter.onWritten = [](const MatchReport& report) { LevelLauncher::OnLevelReported(report); };
    }
    if (options.autoplay) Object("Autoplayer").AddComponent<Autoplayer>();

    // Last: its Start announces the sets and starts the level once everything above woke.
    GameObject& sceneObject = Object("WavesSceneController");
    auto& sceneController = sceneObject.AddComponent<WavesSceneController>();
    sceneController.delay = WaveLevelScene::kLevelIdDelay;
    sceneController.gameController = &controller;
    // The quit button and the interface are optional: each is linked only if its parent object
    // exists and carries the component.
    if (auto* quit = parts.hud ? parts.hud->GetComponentInChildren<GameUI::GameQuitButton>(true) : nullptr)
        sceneController.gameQuitButton = Ref<IGameQuitButton>(quit);
    if (auto* layout = parts.battleInterface ? parts.battleInterface->GetComponent<Core::UILayout>() : nullptr)
        sceneController.gameUI = Ref<Core::UILayout>(layout);
}

}  // namespace

const WaveLevelParts& WaveLevelScene::Parts() { return LastParts(); }

int WaveLevelScene::BuildCount() { return Builds(); }

// Registers prefabs and sprites before the battlefield is built, so they can be found by name when
// objects are created. Both seams capture the static parts by reference, which therefore outlive
// this call.
void WaveLevelScene::Build(int level) {
    MainScene::RegisterPrefabs();
    RegisterSprites();
    BattleUIPrefab::RegisterBuildingSprites(GameAssets::I().All<Config::BaseBuildingConfig>());
    BattleUIPrefab::RegisterUnitSprites(GameAssets::I().All<Config::BaseUnitConfig>());
    BattleHudPrefab::RegisterSpellSprites(MainScene::SpellAssets());
    // Raised before the sandbox is built, so a build still under way is already counted.
    ++Builds();
    WaveLevelParts& parts = LastParts();
    parts = {};
    parts.level = level;
    // Done after the parts are cleared and before the sandbox is built, so whatever asks for the
    // current battle during the build gets this level's parts, filled step by step.
    SetCurrentBattle(&parts);
    BattleSandboxSeams seams;
    seams.addSpells = [&parts](BattleSandboxScene& scene) { MainScene::AddSpells(scene, parts, false); };
    seams.addMatch = [&parts, level](BattleSandboxScene& scene) { AddLevel(scene, parts, level); };
    parts.sandbox = BattleSandbox::Build(seams);
}

void WaveLevelScene::RegisterScenes() {
    // Levels are numbered from 1 up to and including kCampaignLevelCount.
    for (int level = 1; level <= kCampaignLevelCount; ++level) {
        const std::string name = Core::State::PVEState::SceneName(level);
        // Names already known are passed over, so calling this again adds no second entry. The
        // level is captured by value, as the loop variable is gone by the time the builder runs.
        if (SceneRegistry::IndexOf(name) < 0) SceneRegistry::Register(name, [level] { Build(level); });
    }
}

}  // namespace Torvane::Content
