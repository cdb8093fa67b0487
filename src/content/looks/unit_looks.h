#pragma once

#include <string>
#include <string_view>

#include "data/unit_kind.h"

namespace Torvane::Content {

/// The low-poly composite look of every unit kind and level, built from the engine's
/// primitives, in two meshes: the body in its own colours, and the team parts (tabards,
/// shields, sashes, wings) painted white so that a renderer's "_Color" gives them the side's
/// colour. They are two meshes because the tint multiplies every part of a mesh. Higher
/// levels stand taller and gain trim, crowns and capes, so a level 5 knight reads as grander
/// than a level 1 at a glance.
class UnitLooks {
public:
    struct Look {
        std::string body;  // "Mesh/Unit/Knight1"
        std::string team;  // "Mesh/Unit/Knight1/Team"
    };

    /// "Mesh/Unit/Knight1": the registered name of a kind's body at a level.
    static std::string MeshName(Config::UnitKind kind, int level);
    /// "Mesh/Unit/Knight1/Team": its team parts.
    static std::string TeamMeshName(Config::UnitKind kind, int level) { return MeshName(kind, level) + "/Team"; }
    /// "Mesh/Unit/BallistaBolt": the loaded bolt, a part of its own so it can be hidden.
    static constexpr std::string_view kBallistaBolt = "Mesh/Unit/BallistaBolt";
    /// "Mesh/Unit/Shadow": the dark disc under a unit while it lives.
    static constexpr std::string_view kShadow = "Mesh/Unit/Shadow";

    /// Registers the look of `kind` at `level` (1..5) when it is not registered yet and
    /// answers its names. A level outside 1..5 is refused with std::invalid_argument.
    static Look Register(Config::UnitKind kind, int level);
    /// Registers the shadow disc and the ballista bolt (idempotent).
    static void RegisterShared();
};

}  // namespace Torvane::Content
