/*
 * Builds a playable battlefield in the current world and offers helpers that put castles and
 * buildings on it. The layout functions turn a team into coordinates, mirrored about z = 0, and
 * the scene steps, the camera and the building sites take their numbers from them. Build runs
 * first: it makes camera, ground, castle markers, navigation and interface canvas, then the
 * managers, then the user's controller, and records each result in one BattleSandboxScene that
 * later steps read. CreateCastle depends on the castle markers Build left behind, while
 * PlaceBuilding counts against the limit manager when it finds one. Problems with assets are
 * mostly logged, and the work goes on or returns null.
 */
#include "content/harness/battle_sandbox.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "buildings/building_manager.h"
#include "buildings/building_markup_cost_manager.h"
#include "buildings/building_select.h"
#include "buildings/buildings_limit_manager.h"
#include "buildings/castle.h"
#include "units/castles_pos_provider.h"
#include "content/prefabs/battle_ui_prefab.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/castle_build_event.h"
#include "core/manager_lookup.h"
#include "core/state/app_state_controller.h"
#include "core/timer_config.h"
#include "data/base_building_config.h"
#include "data/base_castle_config.h"
#include "data/camera_mover_settings.h"
#include "data/building_limit_config.h"
#include "data/effects_config.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/navigation/navigation_world.h"
#include "engine/core/prefab.h"
#include "engine/core/prefab_registry.h"
#include "engine/math/quaternion.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/tags.h"
#include "engine/ui/text.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "match/game_assets.h"
#include "player/gold_anim.h"
#include "player/gold_manager.h"
#include "player/building_upgrade_ability.h"
#include "player/camera_mover.h"
#include "player/cursor_builder.h"
#include "player/player_stats.h"
#include "player/user_ability.h"
#include "player/user_controller.h"
#include "data/warleader_stats.h"
#include "buildings/unit_manager.h"
#include "units/unit_spawn_controller.h"

namespace Torvane::Content {

using namespace Torvane::Engine;

namespace {

constexpr const char* kWhat = "BattleSandbox";
constexpr float kSiteSpacing = 4.0f;  // between two sites of BuildingSite, across and along
// Six columns 4 apart put the site centres at x = -10, -6, -2, 2, 6 and 10, inside the building
// area's limit of 13 on either side.
constexpr int kSitesPerRow = 6;

// Every team value other than Team2 counts as the user's side, so the layout functions send such a
// value to the southern half.
bool IsUser(Torvane::Team team) { return team != Torvane::Team::Team2; }

// Position and scale are set as local values. The object gets no parent here, so they are also its
// world values until a caller attaches it to something. No collider is added: what physics should
// hit needs GroundCollider as well.
GameObject& MeshObject(const std::string& name, std::string_view mesh, Vector3 position, Vector3 scale, Color color,
                       int layer) {
    GameObject& go = World::CreateGameObject(name);
    go.SetLayer(layer);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    go.AddComponent<MeshFilter>(mesh);
    go.AddComponent<MeshRenderer>().material().SetColor(color);
    return go;
}

// A flat box collider tagged "Map" whose top is at y = 0 (the buildings' trigger ignores it).
BoxCollider& GroundCollider(GameObject& go, float width, float length) {
    go.tag = std::string(Tags::Map);
    BoxCollider& collider = go.AddComponent<BoxCollider>();
    // The box is 0.5 high and centred at -0.25, so it reaches from -0.5 up to 0. Change the height
    // and the centre together, or the surface leaves the ground plane.
    collider.SetCenter({0, -0.25f, 0});
    collider.SetSize({width, 0.5f, length});
    return collider;
}

// Hands the three objects Build needs later out of BuildGround; the purely visual pieces are not
// returned.
struct Ground {
    GameObject* field;
    GameObject* userArea;
    GameObject* highlight;
};

// The field measures 28 across x by 80 along z. One collider covers all of it on layer "Map", and
// a second one on layer "BuildingArea" covers only the part where the user may build, so a ray can
// be limited to either by its layer mask.
Ground BuildGround() {
    const int map = LayerMask::NameToLayer("Map");
    const int area = LayerMask::NameToLayer("BuildingArea");
    const float length = 2.0f * SandboxLayout::kHalfLength, width = 2.0f * SandboxLayout::kHalfWidth;
    // For a unit box the top lies at -0.3 + 0.25 = -0.05, just under the two halves, so the rim
    // shows 3 units beyond each edge without fighting them for the same depth.
    MeshObject("Rim", "Box", {0, -0.3f, 0}, {width + 6, 0.5f, length + 6}, {0.45f, 0.38f, 0.28f, 1}, map);
    GameObject& field = World::CreateGameObject("Ground");
    field.SetLayer(map);
    GroundCollider(field, width, length);
    // Each half is 40 long and centred 20 from the middle, so the two planes meet exactly at z =
    // 0.
    MeshObject("UserHalf", "Plane", {0, 0, -SandboxLayout::kHalfLength / 2}, {width, 1, SandboxLayout::kHalfLength},
               {0.36f, 0.62f, 0.3f, 1}, map);
    MeshObject("BotHalf", "Plane", {0, 0, SandboxLayout::kHalfLength / 2}, {width, 1, SandboxLayout::kHalfLength},
               {0.42f, 0.6f, 0.28f, 1}, map);
    MeshObject("MiddleLine", "Box", {0, 0.01f, 0}, {width, 0.02f, 0.3f}, {0.9f, 0.88f, 0.75f, 1}, map);

    // Only the user's half takes buildings from the cursor; the computer places by rule.
    const float nearZ = SandboxLayout::AreaNearZ(Torvane::Team::Team1),
                farZ = SandboxLayout::AreaFarZ(Torvane::Team::Team1);
    // For Team1 near is -30 and far is -4, which gives a length of 26 centred at z = -17. Taking 2
    // off the width leaves 26, or 13 to each side, the same margin InBuildingArea tests with
    // kHalfWidth - 1.
    const float areaLength = std::abs(farZ - nearZ), areaWidth = width - 2.0f;
    GameObject& userArea = World::CreateGameObject("UserBuildingArea");
    userArea.SetLayer(area);
    userArea.transform().SetPosition({0, 0, (nearZ + farZ) / 2});
    GroundCollider(userArea, areaWidth, areaLength);
    // The plane sits at y = 0.03, above the ground at 0 and the middle line, whose top is at 0.02,
    // so that it stays visible over both. It has the size of the collider below it and must change
    // with it.
    GameObject& highlight = MeshObject("BuildingAreaHighlight", "Plane", {0, 0.03f, (nearZ + farZ) / 2},
                                       {areaWidth, 1, areaLength}, {0.4f, 1.0f, 0.4f, 0.25f}, area);
    highlight.SetActive(false);
    return {&field, &userArea, &highlight};
}

// The parent is set first and the world position afterwards, so the marker ends up at the given
// point wherever its parent stands.
Transform& Marker(const std::string& name, Vector3 position, Transform& parent) {
    GameObject& go = World::CreateGameObject(name);
    go.transform().SetParent(&parent, false);
    go.transform().SetPosition(position);
    return go.transform();
}

CastlesPosProvider& BuildCastlePositions() {
    GameObject& holder = World::CreateGameObject("CastlesPosProvider");
    Transform& user = Marker("UserCastlePos", SandboxLayout::CastlePosition(Torvane::Team::Team1), holder.transform());
    Transform& bot = Marker("BotCastlePos", SandboxLayout::CastlePosition(Torvane::Team::Team2), holder.transform());
    // The provider is useful only once both markers are assigned: CreateCastle reads the castle
    // places from it, not from SandboxLayout.
    CastlesPosProvider& provider = holder.AddComponent<CastlesPosProvider>();
    provider.userCastlePos = &user;
    provider.botCastlePos = &bot;
    return provider;
}

// The bounds repeat the field's extents, x from -14 to 14 and z from -40 to 40, so a change to the
// layout constants carries over. A failed build is logged and does not stop the scene.
void BuildNavigation() {
    NavMeshBuildSettings settings;
    settings.min = {-SandboxLayout::kHalfWidth, 0.0f, -SandboxLayout::kHalfLength};
    settings.max = {SandboxLayout::kHalfWidth, 0.0f, SandboxLayout::kHalfLength};
    if (!NavigationWorld::Instance().Build(settings))
        Debug::LogError("{}: the navigation mesh of the field could not be built", kWhat);
}

// The camera looks across the field from its east side, so the field's z runs left to right
// on screen; the mover slides the rig along z.
Camera& BuildCamera(Transform*& rig) {
    // The height and sideways offset belong to the camera, the place along the field to the rig,
    // so moving the rig in z keeps the view angle. From x = 24 and height 26, looking 45 degrees
    // down towards -x, the centre of the view meets the ground at x = 24 - 26 = -2, close to the
    // field's middle line. The rig is handed back through the reference parameter.
    GameObject& rigObject = World::CreateGameObject("CameraRig");
    rigObject.transform().SetPosition(SandboxLayout::CameraStart());
    GameObject& cameraObject = World::CreateGameObject("Main Camera");
    cameraObject.tag = std::string(Tags::MainCamera);
    cameraObject.transform().SetParent(&rigObject.transform(), false);
    cameraObject.transform().SetLocalPosition({SandboxLayout::kCameraDistance, SandboxLayout::kCameraHeight, 0});
    cameraObject.transform().SetLocalRotation(Quaternion::Euler(SandboxLayout::kCameraPitch, -90.0f, 0.0f));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetFieldOfView(SandboxLayout::kCameraFieldOfView);
    rig = &rigObject.transform();
    return camera;
}

RectTransform& BuildInterfaceCanvas() {
    GameObject& canvasObject = World::CreateGameObject("GameUICanvas");
    canvasObject.SetLayer(LayerMask::NameToLayer("UI"));
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>().renderMode = RenderMode::ScreenSpaceOverlay;
    canvasObject.AddComponent<CanvasScaler>();  // laid out for 1280x720, scaled to the screen
    GameObject& holder = World::CreateGameObject("GameUIHolder");
    holder.SetLayer(LayerMask::NameToLayer("UI"));
    holder.transform().SetParent(&canvasObject.transform(), false);
    RectTransform& rect = holder.AddComponent<RectTransform>();
    rect.StretchToParent();  // exactly the screen: the default size would reach past its edges
    return rect;
}

// The gold manager scales the label's root to 0.8 when it rises, so the root's canvas is in
// metres and the text below it is scaled down from pixels.
void BuildGoldAnim(GameObject& root) {
    // The root becomes 120 * 0.025 = 3 by 1 metres, and the label's 120 by 40 pixels shrink by the
    // same factor to fill it. The text can therefore be sized in pixels; use this one constant for
    // both or the label no longer fits its canvas.
    constexpr float kPixelsToMetres = 0.025f;
    root.AddComponent<RectTransform>().sizeDelta = {120 * kPixelsToMetres, 40 * kPixelsToMetres};
    root.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    GoldAnim& anim = root.AddComponent<GoldAnim>();
    GameObject& label = World::CreateGameObject("Text");
    label.transform().SetParent(&root.transform(), false);
    label.transform().SetLocalScale({kPixelsToMetres, kPixelsToMetres, kPixelsToMetres});
    label.AddComponent<RectTransform>().sizeDelta = {120, 40};
    Text& text = label.AddComponent<Text>();
    text.fontSize = 28;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = {1.0f, 0.85f, 0.2f, 1.0f};
    anim.text = &text;
}

// The user's controller and abilities, wired before they wake: the controller reads its
// holder when created, the mover registers itself then.
void BuildUserSide(BattleSandboxScene& scene) {
    GameObject& user = World::CreateGameObject("UserController");
    // Components added to an inactive object do not wake until it is activated, which leaves time
    // to fill in their fields. Anything they read on waking has to be assigned before
    // SetActive(true) below.
    user.SetActive(false);
    // The user's mana, filled from the warleader when the controller wakes.
    PlayerStats& mana = user.AddComponent<PlayerStats>();
    UserController& controller = user.AddComponent<UserController>();
    controller.playerStats = &mana;
    controller.cam = scene.camera;
    controller.gameUIHolder = scene.gameUIHolder;
    controller.castlesPosProvider = scene.castlePositions;
    controller.gameUILayoutTemplate = BattleUIPrefab::Create({&controller});

    CursorBuilder& cursor = user.AddComponent<CursorBuilder>();
    cursor.team = Torvane::Team::Team1;
    cursor.cam = scene.camera;
    cursor.buildingAreaLayer = scene.buildingAreaLayer;
    cursor.userController = &controller;
    cursor.buildingAreaHightlight = scene.buildingAreaHighlight;

    // Without the controller set, the cursor's Lock holds the camera still while a building
    // is in hand; with it, the mover would unlock itself every frame the pointer is off the
    // interface.
    CameraMover& mover = user.AddComponent<CameraMover>();
    mover.Camera = scene.camera;
    mover.camTr = scene.cameraRig;
    mover.minZ = SandboxLayout::kCameraMinZ;
    mover.maxZ = SandboxLayout::kCameraMaxZ;
    mover.settings = GameAssets::I().FindRecord<CameraMoverSettings>("CameraMover");

    Core::BuildingUpgradeAbility& upgrades = user.AddComponent<Core::BuildingUpgradeAbility>();
    // The loop below locks exactly what is in this list, so an ability added to the object but
    // left out here would stay unlocked. Spell abilities join the list later through the addSpells
    // seam.
    controller.abilities = {&cursor, &mover, &upgrades};
    user.SetActive(true);
    // Nothing is switched on before the match starts.
    for (const Engine::Ref<Core::UserAbility>& ability : controller.abilities)
        if (Core::UserAbility* a = ability.Get()) a->Lock();

    scene.userController = &controller;
    scene.cursorBuilder = &cursor;
    scene.cameraMover = &mover;
    scene.upgradeAbility = &upgrades;
}

// An unregistered name gives an empty Prefab instead of an error, so the registration must come
// before the lookup.
Prefab PrefabOf(const char* name) {
    const Prefab* prefab = PrefabRegistry::TryFind(name);
    return prefab ? *prefab : Prefab();
}

}  // namespace

// 40 - 5 = 35, so the user's castle stands at z = -35 and the other at z = 35, both at x = 0.
Vector3 SandboxLayout::CastlePosition(Torvane::Team team) {
    const float z = kHalfLength - kCastleInset;
    return {0.0f, 0.0f, IsUser(team) ? -z : z};
}

Vector3 SandboxLayout::CameraStart() { return {0.0f, 0.0f, kCameraMinZ}; }

// 40 - 5 - 5 = 30: the area begins 5 units in front of the castle's centre, at z = -30 for the
// user and 30 for Team2.
float SandboxLayout::AreaNearZ(Torvane::Team team) {
    const float z = kHalfLength - kCastleInset - kCastleClearance;
    return IsUser(team) ? -z : z;
}

float SandboxLayout::AreaFarZ(Torvane::Team team) { return IsUser(team) ? -kNoMansLand : kNoMansLand; }

// Near is the smaller z for the user (-30 to -4) but the larger one for Team2 (30 to 4), hence the
// min and max. Points on the edge count as inside, and y is ignored.
bool SandboxLayout::InBuildingArea(Torvane::Team team, Vector3 point) {
    const float a = AreaNearZ(team), b = AreaFarZ(team);
    return std::abs(point.x) <= kHalfWidth - 1.0f && point.z >= std::min(a, b) && point.z <= std::max(a, b);
}

Vector3 SandboxLayout::BuildingSite(Torvane::Team team, int index) {
    // The area is 26 deep, so (26 - 2) / 4 gives 6 rows and 36 sites, with valid indices 0 to 35.
    // A seventh row would have its centres at depth 30, right on the area's edge.
    const int rows = static_cast<int>((std::abs(AreaNearZ(team) - AreaFarZ(team)) - kSiteSpacing / 2) / kSiteSpacing);
    if (index < 0 || index >= rows * kSitesPerRow)
        throw std::invalid_argument(
            fmt::format("SandboxLayout::BuildingSite: index {} is outside 0..{}", index, rows * kSitesPerRow - 1));
    // Index 8 is row 1, column 2: x = (2 - 2.5) * 4 = -2 and depth = 4 + 2 + 4 = 10, so z is -10
    // for the user and 10 for Team2. Only z is mirrored; x is the same for both sides. The site
    // follows from the index alone, so callers must keep track of which indices they have used.
    const int row = index / kSitesPerRow, column = index % kSitesPerRow;
    const float x = (static_cast<float>(column) - (kSitesPerRow - 1) / 2.0f) * kSiteSpacing;
    const float depth = kNoMansLand + kSiteSpacing / 2 + static_cast<float>(row) * kSiteSpacing;
    return {x, 0.0f, IsUser(team) ? -depth : depth};
}

void BattleSandbox::RegisterPrefabs() {
    if (!PrefabRegistry::Contains(kGoldAnimPrefab)) PrefabRegistry::Register(Prefab(kGoldAnimPrefab, BuildGoldAnim));
}

BattleSandboxScene BattleSandbox::Build(const BattleSandboxSeams& seams) {
    BattleSandboxScene scene;
    Core::State::AppStateController* app = Core::State::AppStateController::I();
    // Checked before anything is created, so a refused call adds no objects to the world.
    if (!app || !app->CurrentState()) {
        Debug::LogError("{}: no application state to hold the battle's managers; nothing is built", kWhat);
        return scene;
    }
    // Has to come before PrefabOf looks up the gold label below, which would otherwise return an
    // empty template.
    RegisterPrefabs();
    // The build bar and the upgrade panel show the buildings' icons; without pictures of
    // their own they would show nothing and log every button.
    BattleUIPrefab::RegisterBuildingSprites(GameAssets::I().All<Config::BaseBuildingConfig>());
    Core::ManagerHolder& registry = app->CurrentState()->GetManagerHolder();
    // A missing effects, timer or limit asset is logged and the build carries on, so check the log
    // when a part of the battle stays idle.
    if (EffectsConfig* effects = GameAssets::I().Find<EffectsConfig>("Effects"))
        registry.AddManager(effects);
    else
        Debug::LogError("{}: no EffectsConfig asset \"Effects\"; skills find no effects", kWhat);

    scene.camera = &BuildCamera(scene.cameraRig);
    const Ground ground = BuildGround();
    scene.ground = ground.field;
    scene.userBuildingArea = ground.userArea;
    scene.buildingAreaHighlight = ground.highlight;
    // Uses the same layer name as the user's area in BuildGround; the two must match for the
    // cursor to find the ground it may build on.
    scene.buildingAreaLayer = LayerMask::GetMask("BuildingArea");
    scene.castlePositions = &BuildCastlePositions();
    BuildNavigation();
    scene.gameUIHolder = &BuildInterfaceCanvas();

    // The registry and the counters wake before any building or unit exists, so they hear
    // every placement and spawn.
    GameObject& battle = World::CreateGameObject("Battle");
    scene.unitManager = &battle.AddComponent<UnitManager>();
    scene.spawnClock = &battle.AddComponent<Core::UnitSpawnController>();
    scene.spawnClock->timerConfig = GameAssets::I().FindRecord<TimerConfig>("Timer");
    if (!scene.spawnClock->timerConfig)
        Debug::LogError("{}: no TimerConfig asset \"Timer\"; the spawn clock stays still", kWhat);

    GameObject& gold = World::CreateGameObject("GoldManager");
    gold.transform().SetParent(&battle.transform(), false);
    // Set before it wakes: it reads nothing of them then, but a tick may come at once.
    scene.goldManager = &gold.AddComponent<GoldManager>();
    scene.goldManager->goldAnimTemplate = PrefabOf(kGoldAnimPrefab);
    scene.goldManager->notEnoghGoldPref = BattleUIPrefab::NotEnoghTextTemplate();
    scene.goldManager->gameUIHolder = scene.gameUIHolder;

    scene.buildingLimit = &battle.AddComponent<BuildingsLimitManager>();
    if (const BuildingLimitConfig* limit = GameAssets::I().FindRecord<BuildingLimitConfig>("BuildingLimit"))
        scene.buildingLimit->buildingLimitConfig = *limit;
    else
        Debug::LogError("{}: no BuildingLimitConfig asset \"BuildingLimit\"; the limit shows 0", kWhat);
    scene.markupCost = &battle.AddComponent<BuildingMarkupCostManager>();
    scene.buildingSelect = &battle.AddComponent<BuildingSelect>();
    Core::BuildingManager::I().Init();

    // Reads the camera, rig, castle markers, interface holder, area mask and highlight from the
    // scene, so it must stay after the steps that fill them in.
    BuildUserSide(scene);

    // Both seams receive the same scene object, spells first, so addMatch sees whatever addSpells
    // changed, and the caller gets the result. The test is needed because calling an empty
    // std::function throws.
    if (seams.addSpells) seams.addSpells(scene);
    if (seams.addMatch) seams.addMatch(scene);
    return scene;
}

Castle* BattleSandbox::CreateCastle(Torvane::Race race, Torvane::Team team, const Warleaders::WarleaderStats& stats) {
    CastleConfig* config = nullptr;
    // The first configuration of the race wins if several are loaded.
    for (CastleConfig* candidate : GameAssets::I().All<CastleConfig>())
        if (candidate->race == race) {
            config = candidate;
            break;
        }
    if (!config) {
        Debug::LogError("{}: no castle configuration of race {} is loaded", kWhat, static_cast<int>(race));
        return nullptr;
    }
    // Configuration and positions are both checked before the object is created, so these early
    // returns have nothing to clean up.
    CastlesPosProvider* positions = CastlesPosProvider::I();
    if (!positions) {
        Debug::LogError("{}: no castle positions; build the battlefield first", kWhat);
        return nullptr;
    }
    GameObject* object = config->Create();
    Castle* castle = object ? object->GetComponent<Castle>() : nullptr;
    if (!castle) {
        Debug::LogError("{}: castle configuration \"{}\": template \"{}\" makes no castle", kWhat, config->assetName(),
                        config->templatePrefab);
        // The template may have made an object that carries no Castle; it is destroyed so that no
        // stray object stays on the field.
        if (object) World::Destroy(*object);
        return nullptr;
    }
    Transform& place = IsUser(team) ? positions->GetPlayerCastlePos() : positions->GetBotCastlePos();
    object->transform().SetPosition(place.position());
    // The team's numeric value is used directly as the layer index, so the Team enumeration and
    // the layer numbering have to stay in step.
    object->SetLayer(static_cast<int>(team));
    // Initialise before publishing: subscribers receive a reference to the castle and should find
    // it in place and with its statistics.
    castle->Init(*config, stats);
    Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::CastleBuildEvent(*castle));
    return castle;
}

// The position is taken as given and is not compared with the building area here; BuildingSite
// supplies suitable ones.
Building* BattleSandbox::PlaceBuilding(Config::BaseBuildingConfig& config, Torvane::Team team, Vector3 position) {
    auto* building = config.CreateAs<Building>();
    if (!building || !building->Behavior()) {
        Debug::LogError("{}: building configuration \"{}\" makes no building", kWhat, config.assetName());
        return nullptr;
    }
    // The behaviour's own offset is added to y, so callers pass the ground point and not the
    // height of the building's origin.
    building->Behavior()->MoveTo({position.x, position.y + building->Behavior()->OffsetY(), position.z});
    // The limit manager is optional: without one in the state registry the building is still
    // placed, just not counted.
    if (BuildingsLimitManager* limits = Core::FindManager<BuildingsLimitManager>(Core::StateRegistry()))
        limits->AddBuilding(team);
    // Comes last, once the building stands at its final position and has been counted, so whatever
    // placing sets off finds both up to date.
    building->Behavior()->Place(team);
    return building;
}

}  // namespace Torvane::Content
