#pragma once

#include <string>
#include <string_view>

#include "data/building_type.h"
#include "data/race.h"

namespace Torvane::Content {

/// The low-poly looks of every building type at every level and of both castles, built from
/// the engine's primitives. Like the units, a look is two meshes: the body in its own colours
/// ("Mesh/Building/Tent/2", the name the building assets give for the level) and the parts
/// painted white that take the side's colour ("Mesh/Building/Tent/2/Team"). Every level
/// stands taller than the one before and adds banners, trim, spires and at last a crown, so
/// an upgrade shows at a glance. Towers have their turning parts as meshes of their own.
class BuildingLooks {
public:
    struct Look {
        std::string body;  // "Mesh/Building/Tent/1"
        std::string team;  // "Mesh/Building/Tent/1/Team"
    };

    /// The size of a type's site, for its colliders, shadow and bars.
    struct Footprint {
        float halfSize = 1.5f;  // half the side of the square site
        float height = 3.0f;    // of the level-1 look
    };

    /// "Mesh/Building/Tent/2".
    static std::string MeshName(Config::BuildingType type, int level);
    /// "Mesh/Building/Tent/2/Team": the team parts of a body mesh.
    static std::string TeamMeshName(std::string_view bodyMesh) { return std::string(bodyMesh) + "/Team"; }
    /// "Mesh/Castle/Kingdom".
    static std::string CastleMeshName(Torvane::Race race);
    /// "Mesh/Building/MageTower/GunHandle" and ".../Gun": the turning parts of a tower.
    static std::string GunHandleMeshName(Config::BuildingType type);
    static std::string GunMeshName(Config::BuildingType type);

    static constexpr std::string_view kShadow = "Mesh/Building/Shadow";                  // dark disc, 1 across
    static constexpr std::string_view kReversedShadow = "Mesh/Building/ReversedShadow";  // falls the other way
    static constexpr std::string_view kSelectCircle = "Mesh/Building/SelectCircle";      // flat ring, 1 across
    static constexpr std::string_view kDirt = "Mesh/Building/DirtPatch";                 // the dirt barrel's patch

    /// The highest level a type has a look for (its longest upgrade chain).
    static int MaxLevel(Config::BuildingType type);
    static Footprint FootprintOf(Config::BuildingType type);
    /// Whether the type is a tower with turning parts.
    static bool HasGun(Config::BuildingType type);

    /// Registers the look of `type` at `level` when it is not registered yet and answers its
    /// names. A level outside 1..MaxLevel(type) is refused with std::invalid_argument.
    static Look Register(Config::BuildingType type, int level);
    /// Registers a race's castle look ("Mesh/Castle/<Race>" and its team parts). Race::None is
    /// refused with std::invalid_argument.
    static Look RegisterCastle(Torvane::Race race);
    /// Registers every level of every type, both castles, the guns and the shared meshes
    /// (idempotent).
    static void RegisterAll();
};

}  // namespace Torvane::Content
