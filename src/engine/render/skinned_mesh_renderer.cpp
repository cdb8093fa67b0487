/*
 * Stores a mesh by name and looks it up in the registry on each request, so no mesh pointer is
 * cached.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/core/debug.h"
#include "engine/render/procedural_mesh.h"

namespace Torvane::Engine {

SkinnedMeshRenderer::SkinnedMeshRenderer(std::string_view meshName, Material material) : Renderer(std::move(material)) {
    SetMesh(meshName);
}

bool SkinnedMeshRenderer::SetMesh(std::string_view meshName) {
    // An empty name skips the lookup and clears the mesh; an unknown one leaves mesh_ alone.
    if (!meshName.empty() && !ProceduralMesh::Find(meshName)) {
        Debug::LogError("SkinnedMeshRenderer on '{}': mesh \"{}\" is not registered; kept \"{}\"", name(), meshName,
                        mesh_);
        return false;
    }
    mesh_ = std::string(meshName);
    return true;
}

const ProceduralMesh* SkinnedMeshRenderer::sharedMesh() const {
    return mesh_.empty() ? nullptr : ProceduralMesh::Find(mesh_);
}

}  // namespace Torvane::Engine
