/*
 * Remembers a mesh by its registered name.
 */
#include "engine/render/mesh_filter.h"

#include "engine/core/debug.h"
#include "engine/render/procedural_mesh.h"

namespace Torvane::Engine {

MeshFilter::MeshFilter(std::string_view meshName) { SetMesh(meshName); }

bool MeshFilter::SetMesh(std::string_view meshName) {
    // The empty name skips the lookup, so clearing the mesh logs nothing.
    if (!meshName.empty() && !ProceduralMesh::Find(meshName)) {
        Debug::LogError("MeshFilter on '{}': mesh \"{}\" is not registered; kept \"{}\"", name(), meshName, mesh_);
        return false;
    }
    mesh_ = std::string(meshName);
    return true;
}

// Looked up on each call because ClearRegistered can destroy the mesh while its name stays here.
const ProceduralMesh* MeshFilter::sharedMesh() const { return mesh_.empty() ? nullptr : ProceduralMesh::Find(mesh_); }

}  // namespace Torvane::Engine
