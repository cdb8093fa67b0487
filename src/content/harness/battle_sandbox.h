#pragma once

#include <functional>
#include <string>

#include "data/race.h"
#include "engine/core/layer_mask.h"
#include "engine/math/vector3.h"
#include "data/team.h"

namespace Torvane::Engine {
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace Torvane::Engine

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane::Core {
class BuildingUpgradeAbility;
class UnitSpawnController;
}  // namespace Torvane::Core

namespace Torvane::Warleaders {
struct WarleaderStats;
}

namespace Torvane {
class Building;
class BuildingMarkupCostManager;
class BuildingSelect;
class BuildingsLimitManager;
class CameraMover;
class Castle;
class CastlesPosProvider;
class CursorBuilder;
class GoldManager;
class UnitManager;
class UserController;
}  // namespace Torvane

namespace Torvane::Content {

/// Where the sandbox puts things. The battlefield runs along z, the axis the battle camera
/// pans along: the user's castle at the south end (z < 0, the left of the screen), the
/// computer's at the north end. A building of Team1 faces +z, towards the enemy; one of
/// Team2 is turned round.
struct SandboxLayout {
    static constexpr float kHalfLength = 40.0f;      // z: the field runs from -40 to +40
    static constexpr float kHalfWidth = 14.0f;       // x
    static constexpr float kCastleInset = 5.0f;      // castles stand this far inside the ends
    static constexpr float kNoMansLand = 4.0f;       // building areas stop this far from the middle
    static constexpr float kCastleClearance = 5.0f;  // and this far in front of the castle's centre
    static constexpr float kCameraHeight = 26.0f;
    static constexpr float kCameraDistance = 24.0f;  // x of the camera beside the field
    static constexpr float kCameraPitch = 45.0f;     // degrees down
    static constexpr float kCameraFieldOfView = 50.0f;
    static constexpr float kCameraMinZ = -kHalfLength + 14.0f;  // the mover's limits for the camera rig
    static constexpr float kCameraMaxZ = kHalfLength - 14.0f;

    static Engine::Vector3 CastlePosition(Torvane::Team team);
    /// The camera rig's start: over the user's half.
    static Engine::Vector3 CameraStart();
    /// Whether a point lies in the side's building area.
    static bool InBuildingArea(Torvane::Team team, Engine::Vector3 point);
    /// The z range [near, far] of a side's building area, near being the end by its castle.
    static float AreaNearZ(Torvane::Team team);
    static float AreaFarZ(Torvane::Team team);
    /// A free site of a side, on the 0.5 placement grid: rows across the field from the
    /// front line back towards the own castle, 4 units apart.
    static Engine::Vector3 BuildingSite(Torvane::Team team, int index);
};

/// What Build made, for the controllers, tests and the duel that build on it.
struct BattleSandboxScene {
    Engine::Camera* camera = nullptr;
    Engine::Transform* cameraRig = nullptr;               // what the camera mover moves (along z)
    Engine::GameObject* ground = nullptr;                 // the whole field, layer "Map"
    Engine::GameObject* userBuildingArea = nullptr;       // layer "BuildingArea": where the user may build
    Engine::GameObject* buildingAreaHighlight = nullptr;  // shown while a building is in hand
    Engine::LayerMask buildingAreaLayer;
    CastlesPosProvider* castlePositions = nullptr;
    GoldManager* goldManager = nullptr;
    UnitManager* unitManager = nullptr;
    Core::UnitSpawnController* spawnClock = nullptr;
    BuildingsLimitManager* buildingLimit = nullptr;
    BuildingMarkupCostManager* markupCost = nullptr;
    BuildingSelect* buildingSelect = nullptr;
    Engine::RectTransform* gameUIHolder = nullptr;  // where the battle interface and floating messages go
    UserController* userController = nullptr;       // its Init (by the match) makes the interface and castle
    CursorBuilder* cursorBuilder = nullptr;
    CameraMover* cameraMover = nullptr;  // moves cameraRig between the layout's camera limits
    Core::BuildingUpgradeAbility* upgradeAbility = nullptr;
};

/// The parts of a battlefield that land with other work: each is called once the rest of the
/// scene exists, with everything Build made. Empty ones are left out.
struct BattleSandboxSeams {
    /// The user's spell casters and stroke drawer, added to `scene.userController`'s
    /// abilities so that StartGame and StopGame switch them too.
    std::function<void(BattleSandboxScene&)> addSpells;
    /// The match controller and the computer's side.
    std::function<void(BattleSandboxScene&)> addMatch;
};

/// A battlefield for tests and the duel to build on: the ground with its two halves and the
/// user's building area, castle positions, the navigation mesh, the main camera on its rig,
/// the gold manager, unit registry, spawn clock, building limit, mark-up and selection, the
/// placed-building list, the match's effect set, an overlay canvas for the battle interface,
/// and the user's controller with the user's mana, the building cursor, the camera mover and
/// the upgrade ability (locked until the match calls StartGame). The interface template is set on the
/// controller, whose Init builds it with the user's castle. Spells and the match come
/// through BattleSandboxSeams.
class BattleSandbox {
public:
    static constexpr const char* kGoldAnimPrefab = "UI/GoldAnim";

    /// Builds the battlefield into the current scene. Needs a current application state,
    /// whose registry the managers join; without one it logs and builds nothing (all null).
    static BattleSandboxScene Build(const BattleSandboxSeams& seams = {});

    /// A castle of `race` for `team` at its place, initialised with `stats` and announced
    /// with CastleBuildEvent, as the side controllers make them. Null, with an error logged,
    /// when no castle configuration of the race is loaded or the battlefield has no castle
    /// positions.
    static Castle* CreateCastle(Torvane::Race race, Torvane::Team team, const Warleaders::WarleaderStats& stats);

    /// A building of `config` placed for `team` at `position` without paying for it, as the
    /// computer places them, and counted against the side's limit. Null, with an error
    /// logged, when the configuration makes no building.
    static Building* PlaceBuilding(Config::BaseBuildingConfig& config, Torvane::Team team, Engine::Vector3 position);

    /// Registers the floating gold label's template (idempotent).
    static void RegisterPrefabs();
};

}  // namespace Torvane::Content
