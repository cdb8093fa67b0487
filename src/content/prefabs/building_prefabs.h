#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/building_type.h"
#include "data/race.h"
#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "data/team.h"

namespace Torvane {
class Building;
}

namespace Torvane::Core::EventsBus::Events {
class BuildingUpgradedEvent;
}

namespace Torvane::Engine {
class MeshFilter;
class MeshRenderer;
}  // namespace Torvane::Engine

namespace Torvane::Content {

/// The templates of every building type, "Building/<Type>" ("Building/Tent"), and of both
/// castles, "Castle/<Race>", built from one table row per type.
///
/// A building's root carries its building class (`Building`, or `AttackingBuilding` for the
/// towers), the behaviour, stats, target, income and, on producers, the unit producer; its
/// box collider (tag "Building") is the placement trigger while the building is in hand and
/// turns solid when it is placed; a local-avoidance body keeps fliers off the site once it
/// stands. Children: "View" (the level look the upgrades swap, with "TeamParts" inside),
/// "Shadow" and "ReversedShadow", "SelectCircle", "SpawnPoint" (in front, towards the enemy),
/// "HealthBar", "Audio" (the destroy sound), "LevelLabel" (the crowns) and "UpgradeArrow",
/// world-space canvases that face the main camera. Towers add "GunHandle" with "Gun"
/// inside and a "LaunchPoint" on the gun; the hammer tower its strike animation. Barrels
/// carry their barrel component.
///
/// A castle's root carries `Castle`, its stats, a solid collider, a navigation obstacle and
/// a health bar; children "View" (with "TeamParts"), "Shadow" and "LaunchPoint".
///
/// The per-level projectile and effect configurations come from the loaded assets when a
/// template is instantiated; a missing one is logged naming the template and field.
class BuildingPrefabs {
public:
    static constexpr const char* kView = "View";
    static constexpr const char* kTeamParts = "TeamParts";
    static constexpr const char* kShadow = "Shadow";
    static constexpr const char* kReversedShadow = "ReversedShadow";
    static constexpr const char* kSelectCircle = "SelectCircle";
    static constexpr const char* kSpawnPoint = "SpawnPoint";
    static constexpr const char* kHealthBar = "HealthBar";
    static constexpr const char* kAudio = "Audio";
    static constexpr const char* kLevelLabel = "LevelLabel";
    static constexpr const char* kUpgradeArrow = "UpgradeArrow";
    static constexpr const char* kGunHandle = "GunHandle";
    static constexpr const char* kGun = "Gun";
    static constexpr const char* kLaunchPoint = "LaunchPoint";

    /// The dirt barrel's slowing patch and the barrels' blasts.
    static constexpr const char* kDirtPrefab = "Affector/Dirt";
    static constexpr const char* kBlastPrefab = "Effect/BarrelBlast";
    static constexpr const char* kGoldBurstPrefab = "Effect/BarrelGold";

    static constexpr float kDirtRadius = 3.0f;      // of the dirt patch's trigger
    static constexpr float kSpawnClearance = 1.2f;  // from the front of the site to the spawn point
    static constexpr float kEffectLifetime = 2.0f;  // seconds a barrel's blast stays

    /// "Building/Tent".
    static std::string PrefabName(Config::BuildingType type);
    /// "Castle/Kingdom".
    static std::string CastlePrefabName(Torvane::Race race);
    /// The projectile (towers that shoot) or effect (the hammer) asset names of a tower, one
    /// per level; empty for other types.
    static std::vector<std::string> LevelShotNames(Config::BuildingType type);
    /// The projectile asset a race's castle shoots.
    static std::string CastleProjectileName(Torvane::Race race);

    /// Registers every building and castle template, the barrels' effects and every look;
    /// names already registered are left as they are.
    static void Register();
};

/// Paints the team parts of a building or castle in the side's colour: a building when it is
/// placed (until then it shows the user's colour, since only the user holds buildings in
/// hand), a castle before its first frame (its creator has set its layer by then). After an
/// upgrade the team parts follow the new level's look.
class BuildingTeamColor : public Engine::Behaviour {
public:
    Torvane::Building* building = nullptr;  // editor: null on a castle
    Engine::MeshFilter* body = nullptr;     // editor: the level look the upgrades swap
    Engine::MeshRenderer* team = nullptr;   // editor: the team parts

    static Engine::Color ColorOf(Torvane::Team team);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Apply(Torvane::Team side);

private:
    void OnBuildingReady();
    void OnUpgraded(const Core::EventsBus::Events::BuildingUpgradedEvent& event);
    bool subscribedToReady = false;
    bool subscribedToUpgrades = false;
};

/// Registers every building and castle template (see BuildingPrefabs). Meant to be called
/// from RegisterBattlePrefabs; idempotent.
void RegisterBuildingPrefabs();

}  // namespace Torvane::Content
