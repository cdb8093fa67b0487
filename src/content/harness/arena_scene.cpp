/*
 * Prepares and builds the arena scene, and works out where its armies stand. Launch stores the
 * options, readies prefabs and unit statistics and changes to a PerformanceTestState, first making
 * the application objects if there is no state controller. Build needs a current state, whose
 * manager registry it adds to, and then lays out the field before it adds the ArenaController.
 * ArenaLayout mirrors the two sides about x = 0, with west on the negative side.
 */
#include "content/harness/arena_scene.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "units/castles_pos_provider.h"
#include "content/harness/arena_controller.h"
#include "content/looks/clip_bank.h"
#include "content/prefabs/battle_prefabs.h"
#include "core/scene_manager.h"
#include "core/state/app_state_controller.h"
#include "core/state/performance_test_state.h"
#include "core/timer_config.h"
#include "data/base_unit_config.h"
#include "data/effects_config.h"
#include "data/local_xml_game_config_provider.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/layer_mask.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/navigation/navigation_world.h"
#include "engine/math/quaternion.h"
#include "engine/core/tags.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "match/game_assets.h"
#include "match/game_context.h"
#include "units/spawn_point.h"
#include "buildings/unit_manager.h"
#include "units/unit_spawn_controller.h"

namespace Torvane::Content {

using namespace Torvane::Engine;

namespace {

// Made on first use and kept for the rest of the run, so the options outlast the change of scene
// between Launch and ArenaController::Awake.
ArenaOptions& CurrentOptions() {
    static ArenaOptions options;
    return options;
}

// Ranks run across the field (z), two metres clear of each side line.
int PerRank() {
    // The division counts the gaps and the added 1 turns gaps into places: a usable width of 36 at
    // a spacing of 2 would give 18 gaps and 19 units. The cast drops any part of a gap left over.
    return static_cast<int>((2.0f * (ArenaLayout::kHalfWidth - 2.0f)) / ArenaLayout::kSpacing) + 1;
}

// Makes something to look at only: no collider is added here. The layer is left to the caller,
// through the returned reference.
GameObject& MeshObject(const std::string& name, const char* mesh, Vector3 position, Vector3 scale, Color color) {
    GameObject& go = World::CreateGameObject(name);
    go.transform().SetLocalPosition(position);
    go.transform().SetLocalScale(scale);
    go.AddComponent<MeshFilter>(mesh);
    go.AddComponent<MeshRenderer>().material().SetColor(color);
    return go;
}

void BuildGround() {
    const int map = LayerMask::NameToLayer("Map");
    const float length = 2.0f * ArenaLayout::kHalfLength, width = 2.0f * ArenaLayout::kHalfWidth;
    // With a box mesh one unit high, the rim reaches from -0.55 to -0.05, so its top stays just
    // under the two halves at y = 0. The added 6 lets it show 3 metres beyond each edge.
    GameObject& rim = MeshObject("Rim", "Box", {0, -0.3f, 0}, {length + 6, 0.5f, width + 6}, {0.45f, 0.38f, 0.28f, 1});
    rim.SetLayer(map);
    // The ground the user's rays hit: one box under the whole field, its top at y = 0.
    GameObject& ground = World::CreateGameObject("Ground");
    ground.SetLayer(map);
    ground.tag = std::string(Tags::Map);
    BoxCollider& collider = ground.AddComponent<BoxCollider>();
    collider.SetCenter({0, -0.25f, 0});
    collider.SetSize({length, 0.5f, width});
    // Each half is kHalfLength long and centred half that far from the middle, so with a plane
    // mesh one unit across the two meet at x = 0 without overlapping.
    MeshObject("WestHalf", "Plane", {-ArenaLayout::kHalfLength / 2, 0, 0}, {ArenaLayout::kHalfLength, 1, width},
               {0.36f, 0.62f, 0.3f, 1})
        .SetLayer(map);
    MeshObject("EastHalf", "Plane", {ArenaLayout::kHalfLength / 2, 0, 0}, {ArenaLayout::kHalfLength, 1, width},
               {0.42f, 0.6f, 0.28f, 1})
        .SetLayer(map);
    // Raised by half its height, so it spans y = 0 to 0.02 and does not flicker against the planes
    // below.
    MeshObject("MiddleLine", "Box", {0, 0.01f, 0}, {0.3f, 0.02f, width}, {0.9f, 0.88f, 0.75f, 1}).SetLayer(map);
}

Transform& Marker(const std::string& name, Vector3 position, Transform* parent) {
    GameObject& go = World::CreateGameObject(name);
    if (parent) go.transform().SetParent(parent, false);
    // Set in world space after the parenting, so `position` means the same place whatever the
    // parent is. A null parent leaves the marker at the root.
    go.transform().SetPosition(position);
    return go.transform();
}

void BuildCastlePositions() {
    GameObject& holder = World::CreateGameObject("CastlesPosProvider");
    // The transforms exist before the provider wakes, so the controller can ask at once.
    Transform& west = Marker("UserCastlePos", ArenaLayout::CastlePosition(true), &holder.transform());
    Transform& east = Marker("BotCastlePos", ArenaLayout::CastlePosition(false), &holder.transform());
    CastlesPosProvider& provider = holder.AddComponent<CastlesPosProvider>();
    // ArenaController::FollowArmies moves these two markers during the match. The pads below are
    // separate objects and stay where they are.
    provider.userCastlePos = &west;
    provider.botCastlePos = &east;
    // The castle pads, for the eye: nothing stands there in the arena.
    for (bool side : {true, false})
        MeshObject(side ? "WestCastlePad" : "EastCastlePad", "Cylinder", ArenaLayout::CastlePosition(side),
                   {5.0f, 0.2f, 5.0f}, side ? Color{0.3f, 0.4f, 0.8f, 1} : Color{0.8f, 0.35f, 0.3f, 1});
}

void BuildNavigation() {
    // Must run before units are made, because their crowd bodies join this navigation as they
    // spawn. A failed build is logged and the rest of the scene still goes up.
    NavMeshBuildSettings settings;
    settings.min = {-ArenaLayout::kHalfLength, 0.0f, -ArenaLayout::kHalfWidth};
    settings.max = {ArenaLayout::kHalfLength, 0.0f, ArenaLayout::kHalfWidth};
    if (!NavigationWorld::Instance().Build(settings))
        Debug::LogError("{}: the navigation mesh of the field could not be built", ArenaScene::kSceneName);
}

void BuildCamera() {
    GameObject& cameraObject = World::CreateGameObject("Main Camera");
    cameraObject.tag = std::string(Tags::MainCamera);
    // Looking down at 50 degrees from a height of 56, the view's centre meets the ground about 56
    // / tan(50°) = 47 metres ahead, at z = -3, close to the middle of the field.
    cameraObject.transform().SetPosition({0.0f, 56.0f, -50.0f});
    cameraObject.transform().SetRotation(Quaternion::Euler(50.0f, 0.0f, 0.0f));
    cameraObject.AddComponent<Camera>().SetFieldOfView(55.0f);
}

}  // namespace

Vector3 ArenaLayout::CastlePosition(bool west) {
    // The inset is measured inwards from each end of the field. The result is only a starting
    // place for the castle markers.
    const float x = kHalfLength - kCastleInset;
    return {west ? -x : x, 0.0f, 0.0f};
}

// Shares its x with the first rank of FormationPosition, at the middle of the field's width.
Vector3 ArenaLayout::SpawnPointPosition(bool west) { return {west ? -kFrontLine : kFrontLine, 0.0f, 0.0f}; }

Vector3 ArenaLayout::FormationPosition(bool west, int index) {
    // Ranks fill one after another, each further from the middle line: with 19 units per rank,
    // index 40 is rank 2, file 2, and so one spacing to the negative side. The same index on both
    // sides gives mirrored places.
    const int perRank = PerRank();
    const int rank = index / perRank, file = index % perRank;
    // Files alternate about the middle (0, +1, -1, +2, ...) so a small army stands centred.
    const int offset = (file + 1) / 2 * (file % 2 == 1 ? 1 : -1);
    const float x = kFrontLine + static_cast<float>(rank) * kSpacing;
    const float z = static_cast<float>(offset) * kSpacing;
    // An even number of files leaves one more on the positive side: ten files take the offsets -4
    // to +5. The clamp keeps that outer file at least a metre inside the side line.
    return {west ? -x : x, 0.0f, std::clamp(z, -kHalfWidth + 1.0f, kHalfWidth - 1.0f)};
}

// Takes effect for the next ArenaController that wakes, since each one copies the options in
// Awake.
void ArenaScene::SetOptions(ArenaOptions options) { CurrentOptions() = std::move(options); }
const ArenaOptions& ArenaScene::Options() { return CurrentOptions(); }

bool ArenaScene::ApplyDuelUnitStats() {
    Services::LocalXMLGameConfigProvider provider;
    bool applied = false;
    // The lambda writes to a local by reference and `applied` is read right after this call, so
    // the provider has to call back before GetConfig returns.
    provider.GetConfig([&applied](Data::GameConfigData config) {
        applied = true;
        // A context that already holds unit statistics is given the whole list; without one, the
        // loop below writes to the assets directly.
        if (GameContext* context = GameContext::I(); context && !context->UnitsConfig().empty()) {
            context->SetUnitsConfig(*config.UnitConfigsData);
            return;
        }
        // No launch scene: the same rule over every unit asset, the first entry of its type.
        for (Config::BaseUnitConfig* asset : GameAssets::I().All<Config::BaseUnitConfig>()) {
            const auto& list = *config.UnitConfigsData;
            auto found = std::find_if(list.begin(), list.end(),
                                      [asset](const Data::UnitConfigData& d) { return d.UnitType == asset->UnitType(); });
            // An asset without an entry keeps the statistics it had. The function still returns
            // true, because `applied` only says that the document arrived.
            if (found != list.end())
                asset->SetStatsData(*found);
            else
                Debug::LogError("{}: no statistics document for unit asset \"{}\"", kSceneName, asset->assetName());
        }
    });
    if (!applied) Debug::LogError("{}: the duel document could not be read; units have no statistics", kSceneName);
    return applied;
}

bool ArenaScene::Launch(ArenaOptions options) {
    // Thrown before anything is stored. Zero is accepted: no unit spawns, and the controller's
    // first Update ends the match as a draw.
    if (options.unitsPerSide < 0) throw std::invalid_argument("ArenaScene::Launch: options.unitsPerSide is negative");
    SetOptions(std::move(options));
    RegisterBattlePrefabs();
    // The statistics go in ahead of the state change, so they are in place before the armies
    // spawn. On failure the application state is left as it was, though the options and prefabs
    // stay set.
    if (!ApplyDuelUnitStats()) return false;
    Core::State::AppStateController* controller = Core::State::AppStateController::I();
    if (!controller) {
        // What the launch scene keeps across loads, less the launcher: the arena is entered directly.
        GameObject& app = World::CreateGameObject("AppStateController");
        // The manager objects below become children of this one, so they are kept across scene
        // loads along with it.
        app.DontDestroyOnLoad();
        controller = &app.AddComponent<Core::State::AppStateController>();
        GameObject& scenes = World::CreateGameObject("SceneManager");
        scenes.transform().SetParent(&app.transform(), false);
        scenes.AddComponent<SceneManager>();
        GameObject& audio = World::CreateGameObject("AudioManager");
        audio.transform().SetParent(&app.transform(), false);
        ClipBank::AddAudioManager(audio);
    }
    controller->ChangeState(std::make_unique<Core::State::PerformanceTestState>());
    return true;
}

void ArenaScene::Build() {
    Core::State::AppStateController* app = Core::State::AppStateController::I();
    // Checked before the first object is made, so a refused Build leaves no half-made scene
    // behind.
    if (!app || !app->CurrentState()) {
        Debug::LogError("{}: no application state to hold the arena's managers; enter it with ArenaScene::Launch",
                        kSceneName);
        return;
    }
    Core::ManagerHolder& registry = app->CurrentState()->GetManagerHolder();
    if (EffectsConfig* effects = GameAssets::I().Find<EffectsConfig>("Effects"))
        registry.AddManager(effects);
    else
        Debug::LogError("{}: no EffectsConfig asset \"Effects\"; skills find no effects", kSceneName);

    BuildCamera();
    BuildGround();
    BuildCastlePositions();
    BuildNavigation();
    for (bool west : {true, false}) {
        // ArenaController does not read these points; it places its units by FormationPosition.
        Transform& point = Marker(west ? "SpawnPointWest" : "SpawnPointEast", ArenaLayout::SpawnPointPosition(west),
                                  nullptr);
        point.gameObject().AddComponent<SpawnPoint>();
    }

    // The registry wakes before any unit exists, so it hears every spawn.
    GameObject& match = World::CreateGameObject("Arena");
    match.AddComponent<UnitManager>();
    Core::UnitSpawnController& clock = match.AddComponent<Core::UnitSpawnController>();
    clock.timerConfig = GameAssets::I().FindRecord<TimerConfig>("Timer");
    if (!clock.timerConfig) Debug::LogError("{}: no TimerConfig asset \"Timer\"; the spawn clock stays still", kSceneName);
    // Added last, so the field, the castle markers, the navigation and the spawn clock exist
    // before it wakes. It has to share this object with the clock, which StartGame looks up there.
    match.AddComponent<ArenaController>();
}

}  // namespace Torvane::Content
