/*
 * Checks the geometry of generated meshes, the registry that finds them by name, and the
 * MeshFilter that uses them. ExpectWellFormed and BoundsOf do the geometric work: the first checks
 * array sizes, indices, normals and winding, the second measures extents. Composites are built
 * from named parts, so most registry tests register a shape, find it again and generate it.
 * Registered names are shared by the whole process, which is why that fixture clears them after
 * each test.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/procedural_mesh.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

struct Bounds {
    // Starts inside out, so the first point replaces both corners. With no points, min stays above
    // max.
    Vector3 min{1e9f, 1e9f, 1e9f};
    Vector3 max{-1e9f, -1e9f, -1e9f};
};

Bounds BoundsOf(const MeshData& d) {
    Bounds b;
    for (Vector3 p : d.positions) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}

// Every triangle is real, winds along its vertex normals and, for a closed convex shape,
// faces away from `center`.
void ExpectWellFormed(const MeshData& d, bool convexAroundCenter, Vector3 center = {}) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_FALSE(d.positions.empty());
    ASSERT_EQ(d.normals.size(), d.positions.size());
    ASSERT_EQ(d.colors.size(), d.positions.size());
    ASSERT_EQ(d.indices.size() % 3, 0u);
    for (Vector3 n : d.normals) EXPECT_NEAR(n.magnitude(), 1.0f, 1e-4f);
    for (std::size_t i = 0; i < d.indices.size(); i += 3) {
        // Indices are checked before they are used, as a bad one would read past the end of the
        // positions below.
        ASSERT_LT(d.indices[i], d.vertexCount());
        ASSERT_LT(d.indices[i + 1], d.vertexCount());
        ASSERT_LT(d.indices[i + 2], d.vertexCount());
        const Vector3 a = d.positions[d.indices[i]];
        const Vector3 b = d.positions[d.indices[i + 1]];
        const Vector3 c = d.positions[d.indices[i + 2]];
        // The order of the corners sets the direction of this vector and its length is twice the
        // triangle's area, so one product serves the checks for size, winding and facing.
        const Vector3 face = Vector3::Cross(b - a, c - a);
        ASSERT_GT(face.magnitude(), 1e-7f) << "degenerate triangle " << i / 3;
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_GT(Vector3::Dot(face, d.normals[d.indices[i + k]]), 0.0f) << "triangle " << i / 3 << " winds against its normals";
        if (convexAroundCenter) {
            const Vector3 centroid = (a + b + c) / 3.0f;
            // Positive when the triangle looks away from the centre. This holds for every face
            // only if the shape is convex and the centre lies inside it.
            EXPECT_GT(Vector3::Dot(face, centroid - center), 0.0f) << "triangle " << i / 3 << " faces inwards";
        }
    }
}

TEST(ProceduralMesh, PrimitivesAreWellFormedAndHaveTheirDocumentedSize) {
    struct Case {
        const char* name;
        // Also decides whether facing is checked. Plane and Quad lie in a plane through the
        // origin, so their dot product would be 0 and fail the strict test.
        bool closed;
        Vector3 min;
        Vector3 max;
    };
    const Case cases[] = {
        {"Box", true, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Cylinder", true, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Cone", true, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Sphere", true, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Capsule", true, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {"Plane", false, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
        {"Quad", false, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProceduralMesh* mesh = ProceduralMesh::Find(c.name);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->name(), c.name);
        const MeshData d = mesh->Generate();
        ExpectWellFormed(d, c.closed);
        // Measured from the vertices, so a round shape must have some on its extremes; the
        // tolerance of 0.001 leaves little room for a coarse outline.
        const Bounds b = BoundsOf(d);
        EXPECT_NEAR(b.min.x, c.min.x, 1e-3f);
        EXPECT_NEAR(b.min.y, c.min.y, 1e-3f);
        EXPECT_NEAR(b.min.z, c.min.z, 1e-3f);
        EXPECT_NEAR(b.max.x, c.max.x, 1e-3f);
        EXPECT_NEAR(b.max.y, c.max.y, 1e-3f);
        EXPECT_NEAR(b.max.z, c.max.z, 1e-3f);
    }
}

TEST(ProceduralMesh, FlatShapesFaceTheirDocumentedWay) {
    // Each vertex is checked, since a flat shape has one normal throughout.
    for (Vector3 n : ProceduralMesh::Find("Plane")->Generate().normals) EXPECT_EQ(n, Vector3::up());
    for (Vector3 n : ProceduralMesh::Find("Quad")->Generate().normals) EXPECT_EQ(n, Vector3::back());
}

TEST(ProceduralMesh, SegmentsSetTheRoundnessWithinLimits) {
    // Three segments is accepted and two is refused below, so this is the lower limit.
    const auto coarse = ProceduralMesh::Primitive(MeshShape::Cylinder, 3).Generate();
    const auto fine = ProceduralMesh::Primitive(MeshShape::Cylinder, 64).Generate();
    EXPECT_LT(coarse.triangleCount(), fine.triangleCount());
    ExpectWellFormed(coarse, true);
    EXPECT_THROW(ProceduralMesh::Primitive(MeshShape::Sphere, 2), std::invalid_argument);
    EXPECT_THROW(ProceduralMesh::Primitive(MeshShape::Sphere, 100000), std::invalid_argument);
    // A composite has no geometry of its own to build from a segment count; it needs a list of
    // parts.
    EXPECT_THROW(ProceduralMesh::Primitive(MeshShape::Composite), std::invalid_argument);
}

class ProceduralMeshRegistry : public ::testing::Test {
protected:
    // Names cannot be registered twice, so without this a second test using "Crate" would throw.
    void TearDown() override { ProceduralMesh::ClearRegistered(); }
};

TEST_F(ProceduralMeshRegistry, CompositePlacesScalesAndTintsItsParts) {
    // The cylinder, 1 high, is doubled and centred at y = 1, so it spans 0 to 2. The cone is
    // centred at 2.5 and spans 2 to 3.
    ProceduralMesh::Register("Tower", ProceduralMesh::Composite({
                                          {"Cylinder", {0, 1, 0}, {}, {1, 2, 1}, Color::gray()},
                                          {"Cone", {0, 2.5f, 0}, {}, {1.2f, 1, 1.2f}, Color::red()},
                                      }));
    const MeshData d = ProceduralMesh::Find("Tower")->Generate();
    ExpectWellFormed(d, false);
    const Bounds b = BoundsOf(d);
    EXPECT_NEAR(b.min.y, 0.0f, 1e-4f);
    EXPECT_NEAR(b.max.y, 3.0f, 1e-4f);
    // The cone is the wider part: its radius of 0.5 times 1.2 is 0.6.
    EXPECT_NEAR(b.max.x, 0.6f, 1e-3f);
    const auto cylinder = ProceduralMesh::Find("Cylinder")->Generate();
    EXPECT_EQ(d.colors.front(), Color::gray());
    // Parts are appended in list order, so the cone's first vertex comes right after the
    // cylinder's last.
    EXPECT_EQ(d.colors[cylinder.vertexCount()], Color::red());
}

TEST_F(ProceduralMeshRegistry, NestedCompositesMultiplyColoursAndKeepTrianglesFacingOut) {
    // The stretch and tint set here must combine with those of the composite that uses this one.
    ProceduralMesh::Register("Blade", ProceduralMesh::Composite({{"Box", {}, {}, {0.1f, 1, 0.3f}, Color{1, 0.5f, 1}}}));
    // A mirrored and rotated copy of a stretched part must still face outwards.
    ProceduralMesh::Register("Blades", ProceduralMesh::Composite({
                                           {"Blade", {1, 0, 0}, {}, {1, 1, 1}, Color{0.5f, 1, 1}},
                                           {"Blade", {-1, 0, 0}, Quaternion::Euler(0, 90, 0), {-1, 1, 1}, Color::white()},
                                       }));
    const MeshData d = ProceduralMesh::Find("Blades")->Generate();
    ExpectWellFormed(d, false);
    // Tints multiply through the levels: (1, 0.5, 1) times (0.5, 1, 1) gives (0.5, 0.5, 1).
    EXPECT_EQ(d.colors.front(), (Color{0.5f, 0.5f, 1, 1}));
    // Each box half is convex around its own centre.
    const std::size_t half = d.vertexCount() / 2;
    for (std::size_t i = 0; i < d.indices.size(); i += 3) {
        // Both copies have the same number of vertices and the first is stored first, so one
        // corner tells which copy a triangle belongs to.
        const bool first = d.indices[i] < half;
        const Vector3 center = first ? Vector3{1, 0, 0} : Vector3{-1, 0, 0};
        const Vector3 a = d.positions[d.indices[i]], b = d.positions[d.indices[i + 1]], c = d.positions[d.indices[i + 2]];
        // Scaling x by -1 reverses the winding, so this fails for the second copy unless its
        // corner order is turned back.
        EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), (a + b + c) / 3.0f - center), 0.0f);
    }
}

TEST_F(ProceduralMeshRegistry, StretchedNormalsStayPerpendicularToTheSurface) {
    ProceduralMesh::Register("Egg", ProceduralMesh::Composite({{"Sphere", {}, {}, {1, 3, 1}, Color::white()}}));
    const MeshData d = ProceduralMesh::Find("Egg")->Generate();
    for (std::size_t i = 0; i < d.indices.size(); i += 3) {
        const Vector3 a = d.positions[d.indices[i]], b = d.positions[d.indices[i + 1]], c = d.positions[d.indices[i + 2]];
        const Vector3 face = Vector3::Cross(b - a, c - a).normalized();
        // Normals must not be scaled like positions. At 45 degrees on the sphere the right result
        // is about (0.95, 0.32) and the wrong one (0.32, 0.95); their dot product is only 0.6. The
        // limit of 0.8 leaves room for a flat face differing from a smooth normal.
        EXPECT_GT(Vector3::Dot(face, d.normals[d.indices[i]]), 0.8f);
    }
}

TEST_F(ProceduralMeshRegistry, RegistrationRefusesClashesUnknownPartsAndItself) {
    const auto box = ProceduralMesh::Composite({{"Box", {}, {}, {1, 1, 1}, Color::white()}});
    ProceduralMesh::Register("Crate", box);
    EXPECT_THROW(ProceduralMesh::Register("Crate", box), std::invalid_argument);
    // Primitive names are taken from the start, even though this fixture never registered them.
    EXPECT_THROW(ProceduralMesh::Register("Box", box), std::invalid_argument);
    EXPECT_THROW(ProceduralMesh::Register("", box), std::invalid_argument);
    // Written out instead of EXPECT_THROW because the message must also name the offending part.
    try {
        ProceduralMesh::Register("Loop", ProceduralMesh::Composite({{"Loop", {}, {}, {1, 1, 1}, Color::white()}}));
        ADD_FAILURE() << "a composite containing itself was registered";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"Loop\""), std::string::npos);
    }
    // A scale of 0 in y would flatten the part and leave triangles without area, so it is refused
    // when the composite is made.
    EXPECT_THROW(ProceduralMesh::Composite({{"Box", {}, {}, {1, 0, 1}, Color::white()}}), std::invalid_argument);
    EXPECT_THROW(ProceduralMesh::Composite({{"", {}, {}, {1, 1, 1}, Color::white()}}), std::invalid_argument);
    // A refused registration must leave nothing behind under its name.
    EXPECT_EQ(ProceduralMesh::Find("Loop"), nullptr);
}

TEST_F(ProceduralMeshRegistry, PartDroppedByAClearIsLeftOutWithAnError) {
    ProceduralMesh::Register("Crate", ProceduralMesh::Composite({{"Box", {}, {}, {1, 1, 1}, Color::white()}}));
    // Never registered, so it survives the clear. It holds its part by name, and "Crate" is looked
    // up again on generation.
    const auto local = ProceduralMesh::Composite({{"Crate", {}, {}, {1, 1, 1}, Color::white()},
                                                  {"Sphere", {}, {}, {1, 1, 1}, Color::white()}});
    ProceduralMesh::ClearRegistered();
    EXPECT_NE(ProceduralMesh::Find("Box"), nullptr);  // primitives stay
    LogCapture log;
    const MeshData d = local.Generate();
    EXPECT_TRUE(log.HasError("\"Crate\" is not registered"));
    // The sphere still comes out whole: one lost part does not spoil the rest.
    EXPECT_EQ(d.vertexCount(), ProceduralMesh::Find("Sphere")->Generate().vertexCount());
}

class MeshFilterTest : public EngineFixture {};

TEST_F(MeshFilterTest, UnknownMeshIsReportedAndTheCurrentOneKept) {
    auto& filter = World::CreateGameObject("Barracks").AddComponent<MeshFilter>("Box");
    // Compares addresses: the filter refers to the registry's mesh rather than to a copy.
    EXPECT_EQ(filter.sharedMesh(), ProceduralMesh::Find("Box"));
    LogCapture log;
    EXPECT_FALSE(filter.SetMesh("Barracks_Lvl2"));
    EXPECT_TRUE(log.HasError("MeshFilter on 'Barracks': mesh \"Barracks_Lvl2\" is not registered"));
    // The failed call must not have replaced the name either.
    EXPECT_EQ(filter.meshName(), "Box");
    EXPECT_TRUE(filter.SetMesh(""));
    EXPECT_EQ(filter.sharedMesh(), nullptr);
}

}  // namespace
