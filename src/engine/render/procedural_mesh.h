#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Torvane::Engine {

enum class MeshShape {
    Box,       // 1 x 1 x 1, centred
    Cylinder,  // radius 0.5, height 1 (y -0.5..0.5), capped
    Cone,      // base radius 0.5 at y -0.5, apex at y 0.5, capped
    Sphere,    // radius 0.5
    Capsule,   // radius 0.5, height 2 (y -1..1)
    Plane,     // 1 x 1 in the x-z plane, facing +y
    Quad,      // 1 x 1 in the x-y plane, facing -z (towards a camera looking along +z)
    Composite,
};

/// One piece of a composite: a registered mesh placed by a local transform and tinted.
struct MeshPart {
    std::string mesh;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    Color color = Color::white();
};

/// Triangles ready for the front end. Each triangle (a, b, c) of `indices` winds so that
/// Cross(b - a, c - a) points out of the surface, along the vertex normals.
struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;  // unit length
    std::vector<Color> colors;     // per vertex: the part colours multiplied down the tree
    std::vector<std::uint32_t> indices;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
};

/// A mesh described by data and generated on request: a primitive shape, or a composite of
/// registered meshes with local transforms and colours. Templates name meshes in their
/// MeshFilter; the registry holds the primitives under "Box", "Cylinder", "Cone", "Sphere",
/// "Capsule", "Plane" and "Quad" plus whatever content registers. Main thread only.
class ProceduralMesh {
public:
    static constexpr int kMinSegments = 3;
    static constexpr int kMaxSegments = 256;

    /// `segments` is the number of sides around round shapes (kMinSegments..kMaxSegments,
    /// else std::invalid_argument); a Composite shape is refused here.
    static ProceduralMesh Primitive(MeshShape shape, int segments = 16);
    /// Parts need a mesh name and a finite scale without zero components (else
    /// std::invalid_argument naming the part).
    static ProceduralMesh Composite(std::vector<MeshPart> parts);

    MeshShape shape() const { return shape_; }
    int segments() const { return segments_; }
    const std::vector<MeshPart>& parts() const { return parts_; }
    /// The registered name, or empty for a mesh never registered.
    const std::string& name() const { return name_; }

    /// Vertex data. Composite parts are looked up in the registry when generating; a part
    /// whose mesh is no longer registered logs an error naming it and is left out.
    MeshData Generate() const;

    /// Adds a mesh under a new name and returns the stored copy, which stays valid until
    /// ClearRegistered. A name already taken, an empty name, or a composite part naming a mesh
    /// not registered yet is refused with std::invalid_argument; so a composite can never
    /// contain itself.
    static const ProceduralMesh& Register(std::string name, ProceduralMesh mesh);
    /// The registered mesh, or null.
    static const ProceduralMesh* Find(std::string_view name);
    /// Registered names in registration order, primitives first.
    static std::vector<std::string_view> Names();
    /// Drops every registered mesh but the primitives (tests and content reloads).
    static void ClearRegistered();

private:
    ProceduralMesh() = default;
    void AppendTo(MeshData& out) const;

    MeshShape shape_ = MeshShape::Box;
    int segments_ = 16;
    std::vector<MeshPart> parts_;
    std::string name_;
};

}  // namespace Torvane::Engine
