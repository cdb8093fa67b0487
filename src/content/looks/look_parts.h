#pragma once

#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/procedural_mesh.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

/// Building blocks of the low-poly looks: a look is a list of primitive parts, and the parts
/// painted white take the side's colour, so each look is registered as two meshes.
namespace Torvane::Content::LookParts {

using Parts = std::vector<Engine::MeshPart>;

/// White parts take the team colour; everything else keeps its own.
inline constexpr Engine::Color kTeam = Engine::Color::white();
inline constexpr Engine::Quaternion kNone = Engine::Quaternion::identity();

inline Engine::Quaternion Rot(float x, float y, float z) { return Engine::Quaternion::Euler(x, y, z); }

inline void Add(Parts& parts, const char* mesh, Engine::Vector3 position, Engine::Vector3 scale, Engine::Color color,
                Engine::Quaternion rotation = kNone) {
    parts.push_back({mesh, position, rotation, scale, color});
}

/// Registers the parts as one mesh unless one of that name is there already.
void RegisterOnce(std::string_view name, Parts parts);
/// Registers the parts painted kTeam as `team` and the others as `body`, each unless it is
/// there already.
void RegisterSplit(std::string_view body, std::string_view team, Parts parts);

}  // namespace Torvane::Content::LookParts
