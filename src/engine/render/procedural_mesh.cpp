/*
 * Generates vertices and triangles for primitive shapes and composites, and keeps the registry
 * that finds meshes by name. Generate passes an empty MeshData to AppendTo, which either lets a
 * Builder write a primitive or finds each part in the registry, generates it recursively and
 * merges it in, transformed and tinted. Register accepts a composite only after its parts, which
 * is what ends that recursion. The registry fills itself with the primitives on first use, and
 * ClearRegistered cuts it back to them.
 */
#include "engine/render/procedural_mesh.h"

#include <cmath>
#include <deque>
#include <numbers>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/core/debug.h"

namespace Torvane::Engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Appends to a MeshData it does not own, which must outlive it. Indices come from the current
// vertex count, so it can also add to data that already holds vertices.
class Builder {
public:
    explicit Builder(MeshData& data) : d_(data) {}

    std::uint32_t Vertex(Vector3 p, Vector3 n) {
        d_.positions.push_back(p);
        d_.normals.push_back(n);
        d_.colors.push_back(Color::white());
        // Positions, normals and colours grow together, so one index serves all three.
        return static_cast<std::uint32_t>(d_.positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        d_.indices.push_back(a);
        d_.indices.push_back(b);
        d_.indices.push_back(c);
    }
    // A square face of side 1 centred at `center`, facing Cross(u, v).
    void Face(Vector3 center, Vector3 u, Vector3 v) {
        // Not normalised, so u and v must be perpendicular unit vectors for the normal to have
        // length 1.
        const Vector3 n = Vector3::Cross(u, v);
        const Vector3 hu = u * 0.5f;
        const Vector3 hv = v * 0.5f;
        const auto a = Vertex(center - hu - hv, n);
        const auto b = Vertex(center + hu - hv, n);
        const auto c = Vertex(center + hu + hv, n);
        const auto e = Vertex(center - hu + hv, n);
        // b - a is u and c - a is u + v, so their cross product equals Cross(u, v), the face
        // normal. The second triangle shares the diagonal and winds the same way.
        Triangle(a, b, c);
        Triangle(a, c, e);
    }
    // A flat disc at height y, facing up or down.
    void Disc(float y, float radius, int segments, bool up) {
        const Vector3 n = up ? Vector3::up() : Vector3::down();
        const auto center = Vertex({0, y, 0}, n);
        // Index of the first rim vertex, taken after the centre has been added.
        const auto first = static_cast<std::uint32_t>(d_.positions.size());
        for (int i = 0; i < segments; ++i) {
            const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            Vertex({radius * std::cos(t), y, radius * std::sin(t)}, n);
        }
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(i);
            // The modulo closes the fan: with 16 segments, the last triangle joins rim vertex 15
            // to rim vertex 0.
            const std::uint32_t b = first + static_cast<std::uint32_t>((i + 1) % segments);
            // Growing angles turn from +x towards +z, and Cross(x, z) is -y. The order a, b
            // therefore faces down, and the upward disc swaps them.
            if (up)
                Triangle(center, b, a);
            else
                Triangle(center, a, b);
        }
    }

    struct Ring {
        float polar;   // angle from +y: 0 top pole, pi bottom pole
        float offset;  // added to y
    };
    // A surface of revolution of radius 0.5 through rings from top to bottom.
    void Lathe(const std::vector<Ring>& rings, int segments) {
        const float r = 0.5f;
        const auto columns = static_cast<std::uint32_t>(segments + 1);  // the seam is doubled
        const auto first = static_cast<std::uint32_t>(d_.positions.size());
        for (const Ring& ring : rings) {
            const float s = std::sin(ring.polar);
            const float c = std::cos(ring.polar);
            for (int i = 0; i <= segments; ++i) {
                const float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
                // The normal depends on the angles alone, while the offset moves only the
                // position. Two rings with the same polar angle but different offsets therefore
                // span a straight wall with matching normals.
                const Vector3 n{s * std::cos(t), c, s * std::sin(t)};
                Vertex({n.x * r, n.y * r + ring.offset, n.z * r}, n);
            }
        }
        for (std::size_t j = 0; j + 1 < rings.size(); ++j) {
            // All vertices of a pole ring coincide, so one of the two triangles in each cell would
            // have no area; it is left out.
            const bool upperIsPole = rings[j].polar <= 0.0f;
            const bool lowerIsPole = rings[j + 1].polar >= kPi;
            // Column i of ring j sits at first + j * columns + i. With 16 segments there are 17
            // columns, so ring 2 starts at first + 34.
            const std::uint32_t upper = first + static_cast<std::uint32_t>(j) * columns;
            const std::uint32_t lower = upper + columns;
            for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
                if (!lowerIsPole) Triangle(lower + i, upper + i, lower + i + 1);
                if (!upperIsPole) Triangle(lower + i + 1, upper + i, upper + i + 1);
            }
        }
    }

private:
    MeshData& d_;
};

// Each face passes its two axes in the order whose cross product points outwards: Cross(y, z) is
// +x, Cross(z, y) is -x. Faces share no vertices, which keeps the edges sharp: 24 vertices and 12
// triangles.
void Box(Builder& b) {
    const Vector3 x = Vector3::right(), y = Vector3::up(), z = Vector3::forward();
    b.Face(x * 0.5f, y, z);
    b.Face(-x * 0.5f, z, y);
    b.Face(y * 0.5f, z, x);
    b.Face(-y * 0.5f, x, z);
    b.Face(z * 0.5f, x, y);
    b.Face(-z * 0.5f, y, x);
}

void Cylinder(Builder& b, int segments) {
    // Both rings lie at the equator angle, so they have the full radius of 0.5 and the offsets
    // alone set the height. The discs add their own rim vertices because their normals differ from
    // the wall's.
    b.Lathe({{kPi * 0.5f, 0.5f}, {kPi * 0.5f, -0.5f}}, segments);
    b.Disc(0.5f, 0.5f, segments, true);
    b.Disc(-0.5f, 0.5f, segments, false);
}

void Cone(Builder& b, int segments) {
    const float r = 0.5f, h = 1.0f;
    // Length of the slanted side, used to make the normals unit length. With h = 1 and r = 0.5 it
    // is about 1.118, so a normal points about 0.894 outwards and 0.447 up.
    const float len = std::sqrt(h * h + r * r);
    for (int i = 0; i < segments; ++i) {
        const float t0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float t1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        const float tm = 0.5f * (t0 + t1);
        auto slant = [&](float t) { return Vector3{h * std::cos(t) / len, r / len, h * std::sin(t) / len}; };
        const auto a = b.Vertex({r * std::cos(t0), -0.5f, r * std::sin(t0)}, slant(t0));
        // The tip has no single normal, so each side gets its own apex vertex with the normal of
        // its middle angle. The base vertices use the normals of their own angles, so neighbouring
        // sides agree along their common edge.
        const auto apex = b.Vertex({0, 0.5f, 0}, slant(tm));
        const auto c = b.Vertex({r * std::cos(t1), -0.5f, r * std::sin(t1)}, slant(t1));
        b.Triangle(a, apex, c);
    }
    b.Disc(-0.5f, r, segments, false);
}

void Sphere(Builder& b, int segments, bool capsule) {
    std::vector<Builder::Ring> rings;
    if (!capsule) {
        // The polar angle covers half a turn, so half as many stacks give steps of similar size:
        // 16 segments make 8 stacks, 22.5 degrees each way. At least 2 are needed, because a
        // single stack would join pole to pole and Lathe would emit no triangles.
        const int stacks = std::max(2, segments / 2);
        for (int j = 0; j <= stacks; ++j) rings.push_back({kPi * static_cast<float>(j) / static_cast<float>(stacks), 0.0f});
    } else {
        // A quarter turn per cap: 16 segments give 4 steps. The minimum of 1 matters for 3
        // segments, where the integer division yields 0 and the ring angle would divide by it.
        const int half = std::max(1, segments / 4);
        for (int j = 0; j <= half; ++j)
            rings.push_back({0.5f * kPi * static_cast<float>(j) / static_cast<float>(half), 0.5f});
        // Starts with a second equator ring, one unit below the last ring of the upper cap; the
        // span between those two is the capsule's straight wall.
        for (int j = 0; j <= half; ++j)
            rings.push_back({0.5f * kPi + 0.5f * kPi * static_cast<float>(j) / static_cast<float>(half), -0.5f});
    }
    // Lathe recognises poles by comparing with 0 and kPi, so the end angles are set exactly
    // instead of relying on rounded arithmetic.
    rings.front().polar = 0.0f;
    rings.back().polar = kPi;
    b.Lathe(rings, segments);
}

struct Entry {
    std::string name;
    ProceduralMesh mesh;
};

struct Registry {
    std::deque<Entry> entries;  // a deque keeps handed-out references valid
    // Number of primitives at the front of `entries`, which ClearRegistered keeps.
    std::size_t builtIns = 0;
};

// These strings are also the registry names of the primitives, so changing one changes the name
// that finds the mesh.
const char* ShapeName(MeshShape s) {
    switch (s) {
        case MeshShape::Box: return "Box";
        case MeshShape::Cylinder: return "Cylinder";
        case MeshShape::Cone: return "Cone";
        case MeshShape::Sphere: return "Sphere";
        case MeshShape::Capsule: return "Capsule";
        case MeshShape::Plane: return "Plane";
        case MeshShape::Quad: return "Quad";
        case MeshShape::Composite: return "Composite";
    }
    return "?";
}

}  // namespace

// The registry needs ProceduralMesh's private members, so it lives behind these helpers.
static Registry& R();

ProceduralMesh ProceduralMesh::Primitive(MeshShape shape, int segments) {
    if (shape == MeshShape::Composite)
        throw std::invalid_argument("ProceduralMesh::Primitive: a composite is made with ProceduralMesh::Composite");
    // Applies to every primitive, including Box, Plane and Quad, whose geometry ignores the count.
    if (segments < kMinSegments || segments > kMaxSegments)
        throw std::invalid_argument(fmt::format("ProceduralMesh::Primitive({}): segments must lie in {}..{}, got {}",
                                                ShapeName(shape), kMinSegments, kMaxSegments, segments));
    ProceduralMesh m;
    m.shape_ = shape;
    m.segments_ = segments;
    return m;
}

ProceduralMesh ProceduralMesh::Composite(std::vector<MeshPart> parts) {
    // Checks only what a part says about itself; whether its mesh exists is checked by Register,
    // and again when generating.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const MeshPart& p = parts[i];
        if (p.mesh.empty()) throw std::invalid_argument(fmt::format("ProceduralMesh::Composite: part {} names no mesh", i));
        const Vector3 s = p.scale;
        const bool finite = std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z) &&
                            std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z);
        // A zero scale is refused because AppendTo divides by each component to transform the
        // normals.
        if (!finite || s.x == 0.0f || s.y == 0.0f || s.z == 0.0f)
            throw std::invalid_argument(fmt::format(
                "ProceduralMesh::Composite: part {} (\"{}\") needs a finite position and a finite scale without zeros",
                i, p.mesh));
    }
    ProceduralMesh m;
    m.shape_ = MeshShape::Composite;
    m.parts_ = std::move(parts);
    return m;
}

MeshData ProceduralMesh::Generate() const {
    MeshData out;
    AppendTo(out);
    return out;
}

void ProceduralMesh::AppendTo(MeshData& out) const {
    Builder b(out);
    // The primitives write straight into `out` and return; only a composite goes on to the loop
    // below.
    switch (shape_) {
        case MeshShape::Box: Box(b); return;
        case MeshShape::Cylinder: Cylinder(b, segments_); return;
        case MeshShape::Cone: Cone(b, segments_); return;
        case MeshShape::Sphere: Sphere(b, segments_, false); return;
        case MeshShape::Capsule: Sphere(b, segments_, true); return;
        // Cross(forward, right) is +y, and Cross(up, right) in the quad below is -z, which gives
        // the two their facing.
        case MeshShape::Plane: b.Face({}, Vector3::forward(), Vector3::right()); return;
        case MeshShape::Quad: b.Face({}, Vector3::up(), Vector3::right()); return;
        case MeshShape::Composite: break;
    }
    for (const MeshPart& part : parts_) {
        const ProceduralMesh* mesh = Find(part.mesh);
        if (!mesh) {
            Debug::LogError("ProceduralMesh '{}': part mesh \"{}\" is not registered; left out", name_, part.mesh);
            continue;
        }
        // Generated separately so that this part's transform touches only its own vertices. A
        // nested composite arrives already flattened, with its inner transforms and colours
        // applied.
        MeshData piece;
        mesh->AppendTo(piece);
        // The piece counts its vertices from 0, so its indices shift by what is already there:
        // after a box of 24 vertices, index 0 becomes 24.
        const auto base = static_cast<std::uint32_t>(out.positions.size());
        const Vector3 inverse{1.0f / part.scale.x, 1.0f / part.scale.y, 1.0f / part.scale.z};
        for (std::size_t i = 0; i < piece.positions.size(); ++i) {
            // Scale comes first, in the part's own axes, then rotation, then the offset.
            out.positions.push_back(part.position + part.rotation * Vector3::Scale(part.scale, piece.positions[i]));
            // Normals take the inverse scale, so they stay perpendicular on stretched parts.
            out.normals.push_back((part.rotation * Vector3::Scale(inverse, piece.normals[i])).normalized());
            out.colors.push_back(part.color * piece.colors[i]);
        }
        // A mirroring scale turns the triangles inside out; swap two corners to keep them facing out.
        const bool mirrored = part.scale.x * part.scale.y * part.scale.z < 0.0f;
        // With two negative scale components the product is positive and the order stays, since
        // mirroring twice amounts to a rotation.
        for (std::size_t i = 0; i + 2 < piece.indices.size(); i += 3) {
            out.indices.push_back(base + piece.indices[i]);
            out.indices.push_back(base + piece.indices[mirrored ? i + 2 : i + 1]);
            out.indices.push_back(base + piece.indices[mirrored ? i + 1 : i + 2]);
        }
    }
}

static Registry& R() {
    // Runs once, on the first call. Nothing in here may call R() or Find, because re-entering the
    // initialisation of a local static is undefined behaviour.
    static Registry registry = [] {
        Registry r;
        for (MeshShape s : {MeshShape::Box, MeshShape::Cylinder, MeshShape::Cone, MeshShape::Sphere, MeshShape::Capsule,
                            MeshShape::Plane, MeshShape::Quad}) {
            r.entries.push_back(Entry{ShapeName(s), ProceduralMesh::Primitive(s)});
        }
        r.builtIns = r.entries.size();
        return r;
    }();
    return registry;
}

const ProceduralMesh& ProceduralMesh::Register(std::string name, ProceduralMesh mesh) {
    if (name.empty()) throw std::invalid_argument("ProceduralMesh::Register: name is empty");
    if (Find(name)) throw std::invalid_argument(fmt::format("ProceduralMesh::Register: \"{}\" is already registered", name));
    // Demanding the parts first rules out cycles: a mesh can name only meshes that existed before
    // it, and its own name is not among them yet.
    for (const MeshPart& part : mesh.parts_)
        if (!Find(part.mesh))
            throw std::invalid_argument(fmt::format(
                "ProceduralMesh::Register(\"{}\"): part mesh \"{}\" is not registered (register parts first)", name,
                part.mesh));
    // Copied before `name` is moved into the entry on the push below.
    mesh.name_ = name;
    Registry& r = R();
    r.entries.push_back(Entry{std::move(name), std::move(mesh)});
    return r.entries.back().mesh;
}

const ProceduralMesh* ProceduralMesh::Find(std::string_view name) {
    for (Entry& e : R().entries)
        if (e.name == name) {
            // The primitives enter the registry without a name of their own, so the first lookup
            // fills it in. Meshes added through Register already carry theirs.
            if (e.mesh.name_.empty()) e.mesh.name_ = e.name;
            return &e.mesh;
        }
    return nullptr;
}

std::vector<std::string_view> ProceduralMesh::Names() {
    std::vector<std::string_view> names;
    // The views point into the registry's strings, so those of added meshes end with
    // ClearRegistered.
    for (const Entry& e : R().entries) names.emplace_back(e.name);
    return names;
}

void ProceduralMesh::ClearRegistered() {
    // Removing from the back of a deque leaves the other elements in place, so pointers to the
    // primitives survive; those to added meshes do not.
    Registry& r = R();
    while (r.entries.size() > r.builtIns) r.entries.pop_back();
}

}  // namespace Torvane::Engine
