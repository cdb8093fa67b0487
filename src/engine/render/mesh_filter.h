#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace Torvane::Engine {

class ProceduralMesh;

/// Names the procedural mesh its object shows; a MeshRenderer on the same object draws it.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::string_view meshName);

    /// A registered mesh name, or empty for none. An unknown name logs an error naming it and
    /// the object, keeps the current mesh and returns false.
    bool SetMesh(std::string_view meshName);
    const std::string& meshName() const { return mesh_; }
    /// The registered mesh, or null (none, or no longer registered).
    const ProceduralMesh* sharedMesh() const;

private:
    std::string mesh_;
};

}  // namespace Torvane::Engine
