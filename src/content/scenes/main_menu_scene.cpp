/*
 * Builds the main menu as game objects under one canvas and wires them together. Build drives it:
 * it clears the shared parts record, registers sprites, makes the main screen and then the
 * windows, and hands the windows to the layout. The window manager and the set provider come on a
 * separate logic object, made once the list of windows is complete. Click sounds are bound near
 * the end, because they reach only buttons that exist by then. The campaign map comes from a
 * builder held in a function-local static, so it has to be set before Build runs.
 */
#include "content/scenes/main_menu_scene.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "audio/main_menu_music_player.h"
#include "content/prefabs/battle_ui_prefab.h"
#include "content/prefabs/menu_talent_screen.h"
#include "content/prefabs/menu_warleader_window.h"
#include "content/prefabs/menu_widgets.h"
#include "content/prefabs/ui_parts.h"
#include "core/state/state_services.h"
#include "data/base_building_config.h"
#include "data/passive_ability.h"
#include "data/race_config.h"
#include "data/race_set.h"
#include "data/unit_configs_config.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/core/layer_mask.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "match/game_assets.h"
#include "match/game_context.h"
#include "match/game_set_provider.h"
#include "progression/campaign_unlocks.h"
#include "progression/new_talant_ui.h"
#include "progression/warleaders_config_loader.h"
#include "ui/exit_button.h"
#include "ui/game_search_window.h"
#include "ui/main_menu_back_button_controller.h"
#include "ui/main_menu_layout.h"
#include "ui/pvp_button.h"
#include "ui/race_button.h"
#include "ui/rating_ui.h"
#include "ui/talants_window.h"
#include "ui/warleader_window.h"
#include "ui/window_manager.h"

namespace Torvane::Content {

namespace {

using Engine::GameObject;
using Engine::Vector2;
using namespace MenuWidgets;

constexpr int kMenuSortingOrder = 10;

// One record for the whole process, made on first use. Build overwrites it in place, so a
// reference taken from Parts shows the latest build and not a snapshot.
MainMenuParts& CurrentParts() {
    static MainMenuParts parts;
    return parts;
}

// Starts as an empty function, which Build treats as no campaign map. Being function-local, it is
// initialised on first use and does not depend on the order of static initialisation between
// source files.
MainMenuScene::CampaignMapBuilder& MapBuilder() {
    static MainMenuScene::CampaignMapBuilder builder;
    return builder;
}

// A missing asset is logged and comes back as null. Build passes that null on to the race toggle
// and the warleader window instead of stopping.
const RaceConfig* FindRace(const char* asset) {
    const RaceConfig* race = GameAssets::I().Find<RaceConfig>(asset);
    if (!race) Engine::Debug::LogError("{}: no RaceConfig asset \"{}\"", MainMenuScene::kSceneName, asset);
    return race;
}

// Gathers every loaded asset of one type for the talent screen. Build uses it for both unit
// configs and passive abilities, so an Asset type needs a unitKind that can be compared with <.
template <class Asset>
std::vector<const Asset*> TalentKinds() {
    std::vector<const Asset*> kinds;
    for (const Asset* asset : GameAssets::I().All<Asset>()) kinds.push_back(asset);
    // The sort is stable, so assets of equal unitKind keep the order in which GameAssets lists
    // them. The cut comes after it and keeps the lowest kinds: eight assets of kinds 0 to 7 give 0
    // to 5.
    std::stable_sort(kinds.begin(), kinds.end(), [](const Asset* a, const Asset* b) { return a->unitKind < b->unitKind; });
    if (kinds.size() > 6) kinds.resize(6);
    return kinds;
}

// The background is the canvas's first child. The main screen and the windows are added to the
// returned root after it.
GameObject& BuildCanvas() {
    GameObject& root = Engine::World::CreateGameObject("MainMenuCanvas");
    root.SetLayer(Engine::LayerMask::NameToLayer("UI"));
    root.AddComponent<Engine::RectTransform>();
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = kMenuSortingOrder;
    root.AddComponent<Engine::CanvasScaler>();  // laid out for 1280x720, scaled to the screen
    UiParts::ImageOn(Stretched(root, "Background"), kBackground, false);
    return root;
}

// Makes one mode button whose position differs only in x. At -170 and 170 with a width of 280, the
// two buttons stand 340 apart and leave a gap of 60. A null lockText means the mode has no lock:
// no overlay is made and unlockObject is not set.
MainMenu::PVPButton& BuildModeButton(GameObject& screen, const char* name, const char* caption, float x,
                                     const char* lockText) {
    Engine::Button& button = TextButton(screen, name, kButton, caption, 40, {0.5f, 0.5f}, {280.0f, 120.0f}, {x, 70.0f});
    auto& mode = button.gameObject().AddComponent<MainMenu::PVPButton>();
    mode.Button = &button;
    mode.label = CaptionOf(button);
    // The order matters to whoever indexes the list: the plain sprite first, the selected one
    // second.
    mode.sprites = {Engine::SpriteRegistry::Find(kButton), Engine::SpriteRegistry::Find(kButtonSelected)};
    if (lockText) {
        GameObject& lock = Placed(button.gameObject(), "Lock", {0.5f, 0.5f}, {280.0f, 120.0f});
        UiParts::ImageOn(lock, kLock, false);
        Label(lock, "Text", std::string(caption) + " (locked)", 32, {0.5f, 0.72f}, {270.0f, 40.0f}, {}, kDim);
        Label(lock, "Hint", lockText, 20, {0.5f, 0.25f}, {270.0f, 50.0f});
        mode.unlockObject = &lock;
    }
    return mode;
}

// Builds the toggle with both races and its lock plate. The plate is left active here; the toggle
// gets the pointer to it.
RaceButton& BuildRaceToggle(GameObject& screen, const RaceConfig* kingdom, const RaceConfig* immortals) {
    GameObject& object = Placed(screen, "RaceButton", {0.0f, 0.5f}, {240.0f, 290.0f}, {170.0f, 20.0f});
    Engine::Image& frame = UiParts::ImageOn(object, kPanel, true);
    Engine::Button& button = object.AddComponent<Engine::Button>();
    button.targetGraphic = &frame;
    auto& toggle = object.AddComponent<RaceButton>();
    toggle.button = &button;
    toggle.raceImage = &UiParts::AddImage(object, "Race", "", {0.5f, 0.58f}, {180.0f, 180.0f});
    // raceConfigs and sideSprites run in parallel, Kingdom at index 0 and Immortals at index 1.
    // Reordering one without the other would show a race under the wrong picture.
    toggle.raceConfigs = {kingdom, immortals};
    toggle.sideSprites = {Engine::SpriteRegistry::Find("Race/Kingdom/Enabled"),
                          Engine::SpriteRegistry::Find("Race/Immortals/Enabled")};
    Label(object, "Caption", "RACE: tap to switch", 22, {0.5f, 0.0f}, {230.0f, 32.0f}, {0.0f, 30.0f});
    GameObject& lock = Placed(object, "Lock", {0.5f, 0.0f}, {230.0f, 70.0f}, {0.0f, 36.0f});
    UiParts::ImageOn(lock, kLock, false);
    Label(lock, "Text", "Win campaign level 8 to switch race", 20, {0.5f, 0.5f}, {220.0f, 60.0f});
    toggle.lockObject = &lock;
    return toggle;
}

// Fills only the layout fields whose widgets are made here. The window, map and provider fields
// wait for Build, since those objects do not exist yet.
MainMenu::MainMenuLayout& BuildMainScreen(GameObject& canvasRoot, const RaceConfig* kingdom,
                                          const RaceConfig* immortals) {
    GameObject& screen = Stretched(canvasRoot, "MainScreen");
    auto& layout = screen.AddComponent<MainMenu::MainMenuLayout>();
    // The screen has its own canvas below the root one. The search window is a sibling of this
    // screen, not a child, so it is not part of that canvas.
    layout.canvas = &screen.AddComponent<Engine::Canvas>();

    Label(screen, "Title", "TORVANE", 64, {0.5f, 1.0f}, {700.0f, 80.0f}, {0.0f, -70.0f}, kGold);
    GameObject& score = Placed(screen, "ScoreBox", {0.0f, 0.0f}, {240.0f, 100.0f}, {150.0f, 70.0f});
    UiParts::ImageOn(score, kPanel, false);
    Label(score, "Caption", "DUEL SCORE", 22, {0.5f, 1.0f}, {230.0f, 30.0f}, {0.0f, -24.0f}, kDim);
    layout.scoreText = &Label(score, "ScoreText", "0", 40, {0.5f, 0.0f}, {230.0f, 50.0f}, {0.0f, 32.0f});
    GameObject& rating = Placed(screen, "RatingBox", {0.0f, 0.0f}, {240.0f, 100.0f}, {410.0f, 70.0f});
    UiParts::ImageOn(rating, kPanel, false);
    Label(rating, "Caption", "RATING", 22, {0.5f, 1.0f}, {230.0f, 30.0f}, {0.0f, -24.0f}, kDim);
    rating.AddComponent<RatingUI>().ratingText =
        &Label(rating, "RatingText", "0", 40, {0.5f, 0.0f}, {230.0f, 50.0f}, {0.0f, 32.0f});

    Engine::Button& exit = TextButton(screen, "ExitButton", kRound, "X", 36, {1.0f, 1.0f}, {80.0f, 80.0f}, {-60.0f, -60.0f});
    exit.gameObject().AddComponent<ExitButton>().btn = &exit;

    layout.raceButton = &BuildRaceToggle(screen, kingdom, immortals);
    layout.playButton = &BuildModeButton(screen, "DuelButton", "DUEL", -170.0f, "Win campaign level 4 to duel");
    layout.playWavesButton = &BuildModeButton(screen, "CampaignButton", "CAMPAIGN", 170.0f, nullptr);

    // The button starts with the disabled sprite. MainPlayButton receives both sprites and the
    // image that TextButton put on the object, so it can swap them in place.
    Engine::Button& play =
        TextButton(screen, "PlayButton", kPlayDisabled, "PLAY", 52, {0.5f, 0.5f}, {360.0f, 120.0f}, {0.0f, -120.0f});
    auto& mainPlay = play.gameObject().AddComponent<MainMenu::MainPlayButton>();
    mainPlay.image = play.gameObject().GetComponent<Engine::Image>();
    mainPlay.activeSprite = Engine::SpriteRegistry::Find(kPlayActive);
    mainPlay.disabledSprite = Engine::SpriteRegistry::Find(kPlayDisabled);
    layout.mainPlayButton = &play;
    Label(screen, "Hint", "Choose a mode, then press PLAY", 24, {0.5f, 0.5f}, {600.0f, 32.0f}, {0.0f, -210.0f}, kDim);

    layout.warleaderButton =
        &TextButton(screen, "WarleaderButton", kButton, "WARLEADER", 30, {1.0f, 0.5f}, {260.0f, 110.0f}, {-170.0f, 80.0f});
    // Read once while the screen is built, and no pointer to the hint is kept. An unlock gained
    // later shows only after another Build. The button itself is made in either case.
    if (!Services::CampaignUnlocks::WarleaderUnlocked())
        Label(layout.warleaderButton->gameObject(), "LockHint", "after campaign level 8", 20, {0.5f, 0.0f},
              {260.0f, 26.0f}, {0.0f, -18.0f}, kDim);
    layout.handButton =
        &TextButton(screen, "TalentsButton", kButton, "TALENTS", 30, {1.0f, 0.5f}, {260.0f, 110.0f}, {-170.0f, -60.0f});
    return layout;
}

// Builds the search overlay with its clock text and cancel button. Its time limit comes from
// kSearchSeconds.
MainMenu::GameSearchWindow& BuildSearchWindow(GameObject& canvasRoot) {
    GameObject& object = Stretched(canvasRoot, "SearchWindow");
    UiParts::ImageOn(object, kShade, true);
    auto& search = object.AddComponent<MainMenu::GameSearchWindow>();
    search.maxSecondsToStart = MainMenuScene::kSearchSeconds;
    GameObject& panel = Placed(object, "Panel", {0.5f, 0.5f}, {640.0f, 320.0f});
    UiParts::ImageOn(panel, kPanel, false);
    Label(panel, "Title", "SEARCHING FOR AN OPPONENT", 32, {0.5f, 1.0f}, {620.0f, 44.0f}, {0.0f, -50.0f}, kGold);
    search.currentTimeText = &Label(panel, "Time", "00:00", 56, {0.5f, 0.5f}, {400.0f, 70.0f}, {0.0f, 10.0f});
    search.cancelButton =
        &TextButton(panel, "CancelButton", kButton, "CANCEL", 30, {0.5f, 0.0f}, {220.0f, 80.0f}, {0.0f, 60.0f});
    // Hidden only after its fields are set. The returned reference stays valid, and through it
    // Build gives the window to the layout and the window manager.
    object.SetActive(false);
    return search;
}

// Takes the window list by value and moves it into the manager, so the list must be complete when
// this is called. It records the manager in parts itself and returns the provider for the layout.
MainMenu::GameSetProvider& BuildLogic(MainMenuParts& parts, std::vector<Engine::Ref<Window>> windows) {
    GameObject& logic = Engine::World::CreateGameObject("MainMenuLogic");
    auto& manager = logic.AddComponent<WindowManager>();
    manager.windows = std::move(windows);
    parts.windowManager = &manager;
    logic.AddComponent<MainMenuBackButtonController>().windowManager = &manager;
    auto& provider = logic.AddComponent<MainMenu::GameSetProvider>();
    provider.raceSet = GameAssets::I().Find<Config::RaceSet>("Races");
    if (!provider.raceSet)
        Engine::Debug::LogError("{}: no RaceSet asset \"Races\"; no duel can be prepared", MainMenuScene::kSceneName);
    const GameContext* context = GameContext::I();
    // The game context's config wins when there is a context and it has one; otherwise the shipped
    // config is loaded. Both checks are needed because the context pointer may be null.
    provider.warleadersConfig = context && context->warleadersConfig ? context->warleadersConfig
                                                                      : Warleaders::WarleadersConfigLoader::LoadShipped();
    logic.AddComponent<MainMenuMusicPlayer>();
    return provider;
}

// Every press of a menu button clicks.
void BindClicks(GameObject& root, MainMenu::MainMenuLayout& layout) {
    // Passing true takes in inactive children, which the hidden search window needs for its cancel
    // button. Only buttons already under root are bound, so a button added later has to subscribe
    // for itself.
    for (Engine::Button* button : root.GetComponentsInChildren<Engine::Button>(true))
        button->OnClick.Subscribe(Engine::Delegate(&layout, &MainMenu::MainMenuLayout::PlayClick));
}

}  // namespace

// Replaces the earlier builder. An empty function removes it, and a menu already built is not
// changed.
void MainMenuScene::SetCampaignMapBuilder(CampaignMapBuilder builder) { MapBuilder() = std::move(builder); }

void MainMenuScene::InstallServices() {
    // The tutorial scene has no content in this build yet.
    Core::State::StateServices::Current().tutorialAvailable = [] { return false; };
}

const MainMenuParts& MainMenuScene::Parts() { return CurrentParts(); }

void MainMenuScene::Build() {
    MainMenuParts& parts = CurrentParts();
    // Drops the handles of an earlier build, so that a part this build does not make, such as the
    // campaign map, reads as null and not as a leftover.
    parts = {};
    // Has to precede the widgets: the mode buttons, the race toggle and the play button look their
    // sprites up by name while they are being built.
    RegisterSprites();
    BattleUIPrefab::RegisterBuildingSprites(GameAssets::I().All<Config::BaseBuildingConfig>());
    const RaceConfig* kingdom = FindRace("KingdomRace");
    const RaceConfig* immortals = FindRace("ImmortalsRace");

    GameObject& canvasRoot = BuildCanvas();
    MainMenu::MainMenuLayout& layout = BuildMainScreen(canvasRoot, kingdom, immortals);
    WarleaderWindowParts warleader = BuildWarleaderWindow(canvasRoot, kingdom, immortals);
    TalentScreenParts talents =
        BuildTalentScreen(canvasRoot, kCardSeconds, TalentKinds<UnitConfigsConfig>(), TalentKinds<PassiveAbility>());
    // The builder needs the finished layout, so it runs after the main screen. A builder that
    // returns null is treated like no builder at all.
    Window* map = MapBuilder() ? MapBuilder()(canvasRoot, layout) : nullptr;
    // The note sits just below the campaign button. Measured from their centres, the button is 120
    // high around y 70 and ends at 10, while the note is 26 high around -4 and begins at 9.
    if (!map)
        Label(layout.gameObject(), "CampaignSoon", "The campaign map is not in this build yet", 20, {0.5f, 0.5f},
              {300.0f, 26.0f}, {170.0f, -4.0f}, kDim);
    MainMenu::GameSearchWindow& search = BuildSearchWindow(canvasRoot);

    layout.warleaderWindow = warleader.window;
    layout.backButton = warleader.backButton;
    layout.arrowButton = warleader.arrowButton;
    layout.talantsWindow = talents.window;
    layout.talantScreenManager = talents.screen;
    layout.searchWindow = &search;
    layout.map = map;
    // The handler holds a Ref and not a raw pointer, so a press after the talent window is gone
    // does nothing.
    if (Engine::Button* back = talents.backButton.Get()) {
        Engine::Ref<TalantsWindow> window = talents.window;
        back->OnClick.Subscribe(Engine::Delegate<void()>(back, [window] {
            if (TalantsWindow* w = window.Get()) w->Close();
        }));
    }

    // The map is the one optional entry, so it is tested and appended last. The warleader, talent
    // and search windows keep the first three places whether or not there is a map.
    std::vector<Engine::Ref<Window>> windows{Engine::Ref<Window>(warleader.window.Get()),
                                             Engine::Ref<Window>(talents.window.Get()), Engine::Ref<Window>(&search)};
    if (map) windows.emplace_back(map);
    layout.setProvider = &BuildLogic(parts, std::move(windows));
    NewTalantUI& popup = BuildNewTalentPopup();
    // Runs once all the windows stand under the canvas, so that their buttons are found as well.
    BindClicks(canvasRoot, layout);

    // windowManager is missing from this list because BuildLogic has already stored it.
    parts.layout = &layout;
    parts.warleaderWindow = warleader.window;
    parts.talantsWindow = talents.window;
    parts.searchWindow = &search;
    parts.campaignMap = map;
    parts.cardPool = talents.pool;
    parts.newTalentPopup = &popup;
    parts.raceButton = layout.raceButton;
}

}  // namespace Torvane::Content
