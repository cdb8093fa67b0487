/*
 * Builds the campaign map screen in code and provides the state and launcher that lead to it.
 * Build creates the level starter, the map, the warleader window and their window manager, then
 * leaves handles to them in one static set that Parts and the click handlers read. MapOpener
 * finishes the job at its Start by opening the map and wiring the warleader button. BuildLaunch is
 * the other way in: it takes the launch scene, swaps its launcher for one that waits for the
 * player's game set, and changes to the state that loads this scene.
 */
#include "content/campaign_map_scene.h"

#include <memory>
#include <string>

#include <fmt/format.h>

#include "content/launch_scene.h"
#include "content/ui_parts.h"
#include "content/wave_game_starter.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "data/waves_level_config_data.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/canvas_scaler.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/layer_mask.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "engine/world.h"
#include "match/game_context.h"
#include "match/player_game_set_controller.h"
#include "progression/campaign_data_service.h"
#include "progression/campaign_unlocks.h"
#include "progression/user_progress_controller.h"
#include "progression/warleader.h"
#include "ui/map.h"
#include "ui/map_point.h"
#include "ui/warleader_window.h"
#include "ui/window_manager.h"

namespace Torvane::Content {

using namespace Torvane::Engine;
using namespace UiParts;

namespace {

constexpr const char* kBackSprite = "Map/Back";
constexpr const char* kRoadSprite = "Map/Road";
constexpr const char* kPanelSprite = "Map/Panel";
constexpr const char* kButtonSprite = "Map/Button";
constexpr int kPointsPerRow = 5;
constexpr float kPointSize = 96.0f;

struct Icons {
    const char* open;
    const char* played;
    const char* closed;
};
constexpr Icons kPveIcons{"Map/Pve/Open", "Map/Pve/Played", "Map/Pve/Closed"};
constexpr Icons kBossIcons{"Map/Boss/Open", "Map/Boss/Played", "Map/Boss/Closed"};
constexpr Icons kPvpIcons{"Map/Pvp/Open", "Map/Pvp/Played", "Map/Pvp/Closed"};

// Holds no data of its own; entering it loads the map scene by name.
class CampaignMapState : public Core::State::AppState {
public:
    void OnEnter() override { LoadOwnScene(CampaignMapScene::kSceneName); }
    const char* Name() const override { return "CampaignMapState"; }
};

// One set shared by the whole file. It outlives the scene, so readers go through the handles and
// check them for null.
CampaignMapParts& LastParts() {
    static CampaignMapParts parts;
    return parts;
}

// Images find these sprites by name, so registration has to precede the first image. BuildMap does
// it at its start, which also covers the buttons and the warleader window made after it.
void RegisterSprites() {
    Register(MakeSprite(kBackSprite, SpriteShape::Rectangle, {0.32f, 0.5f, 0.3f, 1.0f}, Color::clear(), {},
                        {1280.0f, 720.0f}));
    Register(MakeSprite(kRoadSprite, SpriteShape::Circle, {0.85f, 0.75f, 0.5f, 1.0f}, Color::clear(), {}, {14.0f, 14.0f}));
    Register(MakeSprite(kPanelSprite, SpriteShape::RoundedRectangle, {0.1f, 0.12f, 0.18f, 0.94f},
                        {1.0f, 1.0f, 1.0f, 0.85f}, {}, {520.0f, 320.0f}));
    Register(MakeSprite(kButtonSprite, SpriteShape::RoundedRectangle, {0.22f, 0.3f, 0.48f, 1.0f},
                        {1.0f, 1.0f, 1.0f, 0.85f}, {}, {220.0f, 64.0f}));
    const Color open{0.98f, 0.82f, 0.25f, 1.0f}, played{0.35f, 0.8f, 0.35f, 1.0f}, closed{0.42f, 0.42f, 0.45f, 1.0f};
    const Color edge{0.2f, 0.15f, 0.05f, 1.0f};
    // The shape tells the kind of level and the fill colour its state, which gives nine sprites.
    for (const auto& [icons, shape] : {std::pair{kPveIcons, SpriteShape::Circle}, std::pair{kBossIcons, SpriteShape::Diamond},
                                       std::pair{kPvpIcons, SpriteShape::Star}}) {
        Register(MakeSprite(icons.open, shape, open, edge, {}, {kPointSize, kPointSize}));
        Register(MakeSprite(icons.played, shape, played, edge, {}, {kPointSize, kPointSize}));
        Register(MakeSprite(icons.closed, shape, closed, edge, {}, {kPointSize, kPointSize}));
    }
}

// The holder's order is closed, played, open, the reverse of Icons, so the fields are passed by
// name.
UI::LevelIconHolder Holder(const Icons& icons, UI::LevelType type) {
    return {icons.closed, icons.played, icons.open, type};
}

// Four rows of five, left to right and back again, from the top.
Vector2 PointPosition(int index) {
    // Odd rows run backwards so that the road never jumps across the map. Index 4 lies at (1080,
    // 560) and index 5, row 1 column 0, gets x = 4 and lands right below it at (1080, 430). A
    // twenty-first level would start a fifth row at y 40.
    const int row = index / kPointsPerRow, column = index % kPointsPerRow;
    const int x = row % 2 == 0 ? column : kPointsPerRow - 1 - column;
    return {200.0f + 220.0f * static_cast<float>(x), 560.0f - 130.0f * static_cast<float>(row)};
}

// A single Skeleton4 spawn in any wave is enough to mark the whole level.
bool HasBoss(const Data::WavesLevelConfigData& level) {
    for (const Data::WaveEventData& wave : level.WavesEvents)
        for (const Data::UnitSpawnData& spawn : wave.UnitsSpawnData)
            if (spawn.UnitType == Data::UnitType::Skeleton4) return true;
    return false;
}

Text& Caption(GameObject& parent, const char* name, const std::string& text, int size, Vector2 anchor, Vector2 box,
              Vector2 offset = {}) {
    Text& label = AddLabel(parent, name, size, anchor, box, offset);
    label.SetText(text);
    return label;
}

// The face image is both the button's look and its target graphic; the caption is a separate child
// of the same size.
Button& MapButton(GameObject& parent, const char* name, const char* caption, Vector2 anchor, Vector2 offset) {
    GameObject& object = Child(parent, name);
    Place(object, anchor, {220.0f, 64.0f}, offset);
    Image& face = ImageOn(object, kButtonSprite, true);
    Button& button = object.AddComponent<Button>();
    button.targetGraphic = &face;
    Caption(object, "Text", caption, 26, {0.5f, 0.5f}, {220.0f, 64.0f});
    return button;
}

// `order` decides which canvas lies on top: the map uses 0 and the warleader window 5.
GameObject& OverlayCanvas(const char* name, int order) {
    GameObject& root = World::CreateGameObject(name);
    root.SetLayer(LayerMask::NameToLayer("UI"));
    root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = order;
    root.AddComponent<CanvasScaler>();
    return root;
}

// The warleader's level and experience; a button back to the map.
WarleaderWindow& BuildWarleaderWindow(GameObject& root, UI::Map& map) {
    // Adds a RectTransform only when the root came without one; a root from OverlayCanvas already
    // has it.
    auto* rect = dynamic_cast<RectTransform*>(&root.transform());
    if (!rect) rect = &root.AddComponent<RectTransform>();
    rect->StretchToParent();
    auto& group = root.AddComponent<CanvasGroup>();
    // Reuses the map's background sprite, tinted to half-transparent black and far larger than the
    // 1280 by 720 map, so it dims everything behind the panel.
    AddImage(root, "Shade", kBackSprite, {0.5f, 0.5f}, {4000.0f, 4000.0f}, {}, true).color = {0, 0, 0, 0.5f};
    GameObject& panel = Child(root, "Panel");
    Place(panel, {0.5f, 0.5f}, {520.0f, 320.0f});
    ImageOn(panel, kPanelSprite, true);
    Caption(panel, "Title", "Warleader", 40, {0.5f, 1.0f}, {480.0f, 60.0f}, {0.0f, -50.0f});
    // Filled when the window opens (FillWarleader).
    Caption(panel, "Level", "", 30, {0.5f, 0.5f}, {480.0f, 44.0f}, {0.0f, 30.0f});
    // FillWarleader finds this label and the one above by object name; renaming either here alone
    // would leave it blank.
    Caption(panel, "Experience", "", 26, {0.5f, 0.5f}, {480.0f, 40.0f}, {0.0f, -15.0f});
    Button& back = MapButton(panel, "BackButton", "Map", {0.5f, 0.0f}, {0.0f, 60.0f});
    auto& window = root.AddComponent<WarleaderWindow>();
    window.canvasGroup = &group;
    // The click handler keeps a handle instead of a reference, so it does nothing once the map is
    // gone.
    Ref<UI::Map> mapRef(&map);
    back.OnClick.Subscribe(Delegate<void()>(&window, [mapRef] {
        if (UI::Map* m = mapRef.Get()) m->Open();
    }));
    window.OnWindowClose();  // closed: invisible, but its object stays active
    return window;
}

// Leaves the labels as they are when the window, the state controller, the progress manager or the
// warleader is missing.
void FillWarleader(const CampaignMapParts& parts) {
    WarleaderWindow* window = parts.warleaderWindow.Get();
    auto* states = Core::State::AppStateController::I();
    auto* progress = states ? states->GlobalManagerHolder().GetManager<Warleaders::UserProgressController>() : nullptr;
    if (!window || !progress) return;
    auto warleader = progress->GetUserWarleader(Warleaders::WarleaderId::Warleader1);
    if (!warleader) return;
    for (Text* label : window->GetComponentsInChildren<Text>(true)) {
        if (label->gameObject().name == "Level") label->SetText(fmt::format("level {}", warleader->Level()));
        if (label->gameObject().name == "Experience")
            label->SetText(fmt::format("EXP {} / {}", warleader->Experience(), warleader->NextLevelExperience()));
    }
}

// Opens the map once everything woke, and locks the warleader button until level 8 is played.
class MapOpener : public Behaviour {
public:
    Ref<Button> warleaderButton;

    void Start() override {
        const CampaignMapParts& parts = LastParts();
        if (UI::Map* map = parts.map.Get()) map->Open();
        // The unlock is read once, at Start. Progress made later reaches the button only when the
        // scene is built again.
        const Core::Services::CampaignDataService campaign;
        const bool unlocked = Core::Services::CampaignUnlocks(campaign).WarleaderUnlocked();
        if (Button* button = warleaderButton.Get()) {
            button->SetInteractable(unlocked);
            // A locked button gets no handler at all, besides not being interactable.
            if (unlocked)
                button->OnClick.Subscribe(Delegate<void()>(this, [] {
                    // Filled on every click before opening, so the window shows the current level
                    // and experience.
                    FillWarleader(LastParts());
                    if (WarleaderWindow* window = LastParts().warleaderWindow.Get()) window->Open();
                }));
        }
    }
};

// Waits for the player's game set before entering the map state, because the managers it asks for
// may not exist in the first frames.
class CampaignMapLauncher : public Behaviour {
public:
    void Start() override { StartCoroutine(Enter()); }

private:
    Routine Enter() {
        co_await NextFrame();
        // The wait is bounded: after 120 frames the launcher goes on even without a game set.
        for (int frame = 0; frame < 120; ++frame) {
            auto* states = Core::State::AppStateController::I();
            auto* keeper = states ? states->GlobalManagerHolder().GetManager<PlayerGameSetController>() : nullptr;
            if (keeper && keeper->PlayerGameSet()) break;
            co_await NextFrame();
        }
        // Looked up again because the controller may have appeared during the wait; if there is
        // still none, no state change happens.
        if (auto* states = Core::State::AppStateController::I())
            states->ChangeState(CampaignMapScene::MakeState());
    }
};

}  // namespace

// Always returns a map. Without a game context it has its background and title but no points, and
// an error is logged.
UI::Map& CampaignMapScene::BuildMap(GameObject& root, WaveGameStarter& starter) {
    RegisterSprites();
    auto* rect = dynamic_cast<RectTransform*>(&root.transform());
    if (!rect) rect = &root.AddComponent<RectTransform>();
    rect->StretchToParent();
    AddImage(root, "Back", kBackSprite, {0.5f, 0.5f}, {1280.0f, 720.0f}, {}, true);
    Caption(root, "Title", "Campaign", 44, {0.5f, 1.0f}, {600.0f, 60.0f}, {0.0f, -40.0f});
    auto& map = root.AddComponent<UI::Map>();
    map.levelIconHolders = {Holder(kPvpIcons, UI::LevelType::Pvp), Holder(kPveIcons, UI::LevelType::Pve),
                            Holder(kBossIcons, UI::LevelType::BossSkeleton)};
    map.mainMenuLayout = Ref<UI::IWaveGameStarter>(&starter);

    const GameContext* context = GameContext::I();
    if (!context) {
        Debug::LogError("{}: no game context; the map has no levels", kSceneName);
        return map;
    }
    GameObject& field = Child(root, "Points");
    // Anchored at the lower left corner, as are its children, so the coordinates from
    // PointPosition count from there.
    Place(field, {0.0f, 0.0f}, {1280.0f, 720.0f}, {}, {0.0f, 0.0f});
    const auto& levels = context->WaveLevelsData();
    // Written as `i + 1 < size` because the size is unsigned: subtracting 1 from an empty list
    // would wrap around. The dots are made in a pass of their own, so they come before all points
    // among the field's children.
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        const Vector2 a = PointPosition(static_cast<int>(i)), b = PointPosition(static_cast<int>(i) + 1);
        for (int dot = 1; dot <= 3; ++dot) {
            // Gives 0.25, 0.5 and 0.75, leaving both ends to the points. Between the first two
            // points, x 200 and 420, the dots sit at 255, 310 and 365.
            const float t = static_cast<float>(dot) / 4.0f;
            AddImage(field, "Road", kRoadSprite, {0.0f, 0.0f}, {14.0f, 14.0f}, a + (b - a) * t);
        }
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Data::WavesLevelConfigData& level = levels[i];
        // The name and `levelId` come from the level's data but the position from its place in the
        // list, so reordering the list moves points without changing which level they start.
        GameObject& object = Child(field, ("MapPoint" + std::to_string(level.LevelId)).c_str());
        Place(object, {0.0f, 0.0f}, {kPointSize, kPointSize}, PointPosition(static_cast<int>(i)));
        Image& icon = ImageOn(object, kPveIcons.closed, true);  // the whole point takes the tap
        GameObject& stars = Child(object, "Stars");
        Place(stars, {0.5f, 1.0f}, {kPointSize, 20.0f}, {0.0f, 12.0f});
        auto& point = object.AddComponent<UI::MapPoint>();
        point.levelId = level.LevelId;
        point.icon = &icon;
        point.levelText = &Caption(object, "LevelText", "", 34, {0.5f, 0.5f}, {kPointSize, kPointSize});
        point.starsIcons = stars;
        point.map = &map;
        point.levelType = HasBoss(level) ? UI::LevelType::BossSkeleton : UI::LevelType::Pve;
    }
    return map;
}

void CampaignMapScene::Build() {
    CampaignMapParts& parts = LastParts();
    // Cleared first, so no handle from an earlier build remains while the new scene is being made.
    parts = {};
    GameObject& managerObject = World::CreateGameObject("WindowManager");
    // Made before the map, which takes a handle to it for starting levels.
    auto& starter = managerObject.AddComponent<WaveGameStarter>();
    GameObject& mapRoot = OverlayCanvas("CampaignMap", 0);
    UI::Map& map = BuildMap(mapRoot, starter);
    Button& warleaderButton = MapButton(mapRoot, "WarleaderButton", "Warleader", {1.0f, 0.0f}, {-150.0f, 50.0f});
    GameObject& warleaderRoot = OverlayCanvas("WarleaderWindow", 5);
    WarleaderWindow& warleader = BuildWarleaderWindow(warleaderRoot, map);
    auto& manager = managerObject.AddComponent<WindowManager>();
    manager.windows = {Ref<Window>(&map), Ref<Window>(&warleader)};
    manager.SetCanQuitWindowWithBackButton(false);  // the map is the whole screen
    // Its Start reads the shared parts, so the assignments below must be done before it runs.
    managerObject.AddComponent<MapOpener>().warleaderButton = &warleaderButton;
    parts.map = &map;
    parts.warleaderWindow = &warleader;
    parts.windowManager = &manager;
    parts.starter = &starter;
}

void CampaignMapScene::BuildLaunch() {
    BuildLaunchScene();
    // Removed at once rather than at the end of the frame, so the launch scene's own launcher is
    // gone before its replacement is created.
    if (GameObject* launcher = World::Find("AppLauncher")) World::DestroyImmediate(launcher);
    World::CreateGameObject("CampaignMapLauncher").AddComponent<CampaignMapLauncher>();
}

// The reference stays valid, but the next Build overwrites what it shows.
const CampaignMapParts& CampaignMapScene::Parts() { return LastParts(); }

std::unique_ptr<Core::State::AppState> CampaignMapScene::MakeState() { return std::make_unique<CampaignMapState>(); }

}  // namespace Torvane::Content
