/*
 * Registers part lists as composite meshes, each name built at most once, and divides a look into
 * a body mesh and a team mesh by the colour of its parts.
 */
#include "content/looks/look_parts.h"

#include <string>
#include <utility>

namespace Torvane::Content::LookParts {

using Engine::ProceduralMesh;

void RegisterOnce(std::string_view name, Parts parts) {
    if (!ProceduralMesh::Find(name))
        ProceduralMesh::Register(std::string(name), ProceduralMesh::Composite(std::move(parts)));
}

void RegisterSplit(std::string_view body, std::string_view team, Parts parts) {
    // When just one of the two names is missing, the work goes on and RegisterOnce skips the
    // other.
    if (ProceduralMesh::Find(body) && ProceduralMesh::Find(team)) return;
    Parts bodyParts, teamParts;
    for (Engine::MeshPart& part : parts) (part.color == kTeam ? teamParts : bodyParts).push_back(std::move(part));
    RegisterOnce(body, std::move(bodyParts));
    RegisterOnce(team, std::move(teamParts));
}

}  // namespace Torvane::Content::LookParts
