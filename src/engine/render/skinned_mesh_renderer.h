#pragma once

#include <string>
#include <string_view>

#include "engine/render/mesh_renderer.h"

namespace Torvane::Engine {

class ProceduralMesh;

/// Draws a character mesh with its material; unlike MeshRenderer it names its mesh itself,
/// and the front end poses it from the Animator on the object or a parent.
class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    explicit SkinnedMeshRenderer(std::string_view meshName, Material material = {});

    /// A registered mesh name, or empty for none. An unknown name logs an error naming it and
    /// the object, keeps the current mesh and returns false.
    bool SetMesh(std::string_view meshName);
    const std::string& meshName() const { return mesh_; }
    /// The registered mesh, or null.
    const ProceduralMesh* sharedMesh() const;

private:
    std::string mesh_;
};

}  // namespace Torvane::Engine
