#pragma once

#include <string>

#include "data/unit_kind.h"
#include "data/unit_type.h"
#include "units/target_type.h"

namespace Torvane::Content {

/// The templates of every unit type, "Unit/<Type>" ("Unit/Knight1"), built from one table
/// row per kind and one per type. A template's root carries the unit class of its
/// configuration, its stats, damage component, collider (tag "Unit"), movement agent,
/// controller, skills, animator with the shared unit state machine, outline and click
/// components and the team colour. Children: "View" (the model that sinks at death, with
/// "TeamParts" and "Weapon" inside), "Shadow", "EffectPoint", "LaunchPoint", "HealthBar"
/// (the bar component on a world-space canvas with a filled image) and "Audio" (the swing
/// and blow sources).
///
/// Who flies: gryphons, angels and fallen souls (air units, on the grid mover kept
/// kFlightHeight above the ground); everyone else walks the navigation mesh. Who cannot hit
/// fliers: the melee ground lines (knights, skeletons, death) and the ballista, a siege
/// engine. Fliers, ghosts, axe throwers and angels can hit both.
class UnitPrefabs {
public:
    static constexpr float kFlightHeight = 2.5f;

    static constexpr const char* kView = "View";
    static constexpr const char* kTeamParts = "TeamParts";  // inside the view: what takes the side's colour
    static constexpr const char* kWeapon = "Weapon";
    static constexpr const char* kShadow = "Shadow";
    static constexpr const char* kEffectPoint = "EffectPoint";
    static constexpr const char* kLaunchPoint = "LaunchPoint";
    static constexpr const char* kHealthBar = "HealthBar";
    static constexpr const char* kAudio = "Audio";
    static constexpr const char* kArrowView = "ArrowView";  // the ballista's loaded bolt
    static constexpr const char* kParticles = "Particles";  // the fallen soul's flames

    /// What the templates of a kind are.
    struct KindTraits {
        TargetType targetType = TargetType::GroundUnit;
        bool ignoreAir = false;  // the controller never picks air units
        float flightHeight = 0;  // 0: walks the navigation mesh
    };

    /// "Unit/Knight1".
    static std::string PrefabName(Data::UnitType type);
    static KindTraits TraitsOf(Config::UnitKind kind);
    /// Registers the template of every unit type and their looks; names already registered
    /// are left as they are.
    static void Register();
};

}  // namespace Torvane::Content
