/*
 * Tests the pure geometry of collision shapes, with no game objects or world involved. Small
 * helpers build spheres, boxes and capsules, and tables of pairs and rays feed them to the overlap
 * and raycast functions. Many rows come in twos, one just inside a limit and one just outside, so
 * a small error in a distance flips a result. The remaining tests check closest points, enclosing
 * bounds and the clipping of a ray against an axis-aligned box.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/physics/physics_shape.h"

using namespace Torvane::Engine;

namespace {

PhysicsShape Ball(Vector3 c, float r) { return PhysicsShape::Sphere(c, r); }
// Takes half extents, so {1, 1, 1} is a cube with sides of 2. The rotation comes last here, unlike
// in PhysicsShape::Box, so that it can default to none.
PhysicsShape Cube(Vector3 c, Vector3 half, Quaternion q = Quaternion::identity()) {
    return PhysicsShape::Box(c, q, half);
}
// The points a and b are the centres of the round caps, not the tips: from y -1 to 1 with radius 1
// the capsule reaches from -2 to 2.
PhysicsShape Pill(Vector3 a, Vector3 b, float r) { return PhysicsShape::Capsule(a, b, r); }

struct OverlapCase {
    const char* name;
    PhysicsShape s, t;
    bool overlaps;
};

TEST(PhysicsShape, OverlapTable) {
    const Quaternion yaw45 = Quaternion::Euler(0, 45, 0);
    const Quaternion roll45 = Quaternion::Euler(0, 0, 45);
    // A cube turned by 45 degrees reaches this far along an axis, about 1.414. Two such cubes meet
    // edge to edge at 2.828, which is why 2.75 overlaps and 2.9 does not.
    const float diag = std::sqrt(2.0f);  // half diagonal of a unit-half square
    const std::vector<OverlapCase> cases = {
        {"spheres touching", Ball({0, 0, 0}, 1), Ball({2, 0, 0}, 1), true},
        {"spheres apart", Ball({0, 0, 0}, 1), Ball({2.01f, 0, 0}, 1), false},
        {"sphere inside sphere", Ball({0, 0, 0}, 5), Ball({1, 0, 0}, 0.1f), true},
        {"sphere at box face", Ball({1.5f, 0, 0}, 0.5f), Cube({0, 0, 0}, {1, 1, 1}), true},
        {"sphere near box corner, off the rounded corner", Ball({1.6f, 1.6f, 0}, 0.8f), Cube({0, 0, 0}, {1, 1, 1}),
         false},
        {"sphere reaches box corner", Ball({1.5f, 1.5f, 0}, 0.75f), Cube({0, 0, 0}, {1, 1, 1}), true},
        {"sphere beside turned box, inside its bounds", Ball({1.2f, 0, 1.2f}, 0.3f), Cube({0, 0, 0}, {1, 1, 1}, yaw45),
         false},
        {"sphere at turned box's corner", Ball({diag + 0.2f, 0, 0}, 0.25f), Cube({0, 0, 0}, {1, 1, 1}, yaw45), true},
        {"sphere beside capsule side", Ball({1.4f, 0.5f, 0}, 0.5f), Pill({0, -1, 0}, {0, 1, 0}, 1), true},
        {"sphere above capsule cap", Ball({0, 2.6f, 0}, 0.5f), Pill({0, -1, 0}, {0, 1, 0}, 1), false},
        {"boxes face to face", Cube({0, 0, 0}, {1, 1, 1}), Cube({2, 0, 0}, {1, 1, 1}), true},
        {"boxes apart", Cube({0, 0, 0}, {1, 1, 1}), Cube({2.1f, 0, 0}, {1, 1, 1}), false},
        // Edge against crossing edge: only an edge-cross axis (x) separates them.
        {"crossing edges just apart", Cube({0, 0, 0}, {1, 1, 1}, roll45), Cube({2.9f, 0, 0}, {1, 1, 1}, yaw45), false},
        {"crossing edges meeting", Cube({0, 0, 0}, {1, 1, 1}, roll45), Cube({2.75f, 0, 0}, {1, 1, 1}, yaw45), true},
        {"turned box corner into box face", Cube({0, 0, 0}, {1, 1, 1}, yaw45), Cube({2.3f, 0, 0}, {1, 1, 1}), true},
        {"capsule through box", Pill({-5, 0, 0}, {5, 0, 0}, 0.1f), Cube({0, 0, 0}, {1, 1, 1}), true},
        {"capsule along box edge, just off", Pill({-5, 1.3f, 1.3f}, {5, 1.3f, 1.3f}, 0.4f), Cube({0, 0, 0}, {1, 1, 1}),
         false},
        {"capsule along box edge, touching", Pill({-5, 1.3f, 1.3f}, {5, 1.3f, 1.3f}, 0.45f),
         Cube({0, 0, 0}, {1, 1, 1}), true},
        {"capsule end near box", Pill({3, 0, 0}, {6, 0, 0}, 1.5f), Cube({0, 0, 0}, {1, 1, 1}), false},
        {"capsule end into box", Pill({2.4f, 0, 0}, {6, 0, 0}, 1.5f), Cube({0, 0, 0}, {1, 1, 1}), true},
        {"capsules crossing", Pill({-1, 0, 0}, {1, 0, 0}, 0.1f), Pill({0, -1, 0.15f}, {0, 1, 0.15f}, 0.1f), true},
        {"capsules crossing apart", Pill({-1, 0, 0}, {1, 0, 0}, 0.1f), Pill({0, -1, 0.25f}, {0, 1, 0.25f}, 0.1f),
         false},
        {"parallel capsules", Pill({0, 0, 0}, {0, 2, 0}, 0.5f), Pill({0.9f, 1, 0}, {0.9f, 3, 0}, 0.5f), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PhysicsShape::Overlaps(c.s, c.t), c.overlaps) << c.name;
        // Each pair is tried both ways round, since the answer must not depend on which shape
        // comes first.
        EXPECT_EQ(PhysicsShape::Overlaps(c.t, c.s), c.overlaps) << c.name << " (swapped)";
    }
}

// For a miss, distance and normal are not compared; those rows fill them with zeros.
struct RayCase {
    const char* name;
    PhysicsShape shape;
    Vector3 origin, direction;
    float maxDistance;
    bool hits;
    float distance;
    Vector3 normal;
};

TEST(PhysicsShape, RaycastTable) {
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    const std::vector<RayCase> cases = {
        {"sphere head on", Ball({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
        {"sphere too far", Ball({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 3.9f, false, 0, {}},
        {"sphere behind", Ball({0, 0, -5}, 1), {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        {"sphere from inside", Ball({0, 0, 0}, 1), {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        {"sphere grazing", Ball({1, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 100, true, 5, {-1, 0, 0}},
        {"box face", Cube({0, 0, 10}, {1, 2, 3}), {0, 0, 0}, {0, 0, 1}, 100, true, 7, {0, 0, -1}},
        {"box from above", Cube({0, 0, 0}, {1, 2, 3}), {0, 10, 0}, {0, -1, 0}, 100, true, 8, {0, 1, 0}},
        {"turned box takes its long side", Cube({0, 0, 10}, {3, 1, 1}, yaw90), {0, 0, 0}, {0, 0, 1}, 100, true, 7,
         {0, 0, -1}},
        {"box missed beside", Cube({0, 0, 10}, {1, 1, 1}), {1.5f, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        {"box from inside", Cube({0, 0, 0}, {1, 1, 1}), {0, 0, 0}, {1, 0, 0}, 100, false, 0, {}},
        {"capsule side", Pill({0, -2, 5}, {0, 2, 5}, 1), {0, 1, 0}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
        {"capsule cap from below", Pill({0, -2, 5}, {0, 2, 5}, 1), {0, -10, 5}, {0, 1, 0}, 100, true, 7, {0, -1, 0}},
        {"capsule cap at the rim", Pill({0, -2, 5}, {0, 2, 5}, 1), {0, 2.5f, 0}, {0, 0, 1}, 100, true,
         5 - std::sqrt(0.75f), {0, 0.5f, -std::sqrt(0.75f)}},
        {"capsule above its cap", Pill({0, -2, 5}, {0, 2, 5}, 1), {0, 3.1f, 0}, {0, 0, 1}, 100, false, 0, {}},
        {"capsule along its axis", Pill({0, 0, 5}, {0, 0, 9}, 1), {0, 0, 0}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
        {"capsule missed, no distance limit", Pill({0, -2, 5}, {0, 2, 5}, 1), {5, 0, 0}, {0, 0, 1},
         std::numeric_limits<float>::infinity(), false, 0, {}},
        {"capsule from inside", Pill({0, -2, 0}, {0, 2, 0}, 1), {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
    };
    for (const auto& c : cases) {
        float distance = -1;
        Vector3 normal;
        bool hit = c.shape.Raycast(Ray(c.origin, c.direction), c.maxDistance, distance, normal);
        // Stops the test on a wrong answer, because distance and normal mean something only when
        // both sides agree on a hit.
        ASSERT_EQ(hit, c.hits) << c.name;
        if (!hit) continue;
        EXPECT_NEAR(distance, c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(normal.x, c.normal.x, 1e-4f) << c.name;
        EXPECT_NEAR(normal.y, c.normal.y, 1e-4f) << c.name;
        EXPECT_NEAR(normal.z, c.normal.z, 1e-4f) << c.name;
    }
}

TEST(PhysicsShape, ClosestPointIsOnTheSurfaceOrThePointItself) {
    const PhysicsShape box = Cube({0, 0, 0}, {1, 1, 1}, Quaternion::Euler(0, 45, 0));
    Vector3 outside = box.ClosestPoint({5, 0, 0});
    // The turned cube points an edge along x, so the nearest point is that edge at sqrt(2) and not
    // a face at 1.
    EXPECT_NEAR(outside.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(outside.z, 0.0f, 1e-5f);
    // A point inside the shape is its own closest point and is not pushed out to the surface.
    EXPECT_EQ(box.ClosestPoint({0.2f, 0.3f, 0.1f}), Vector3(0.2f, 0.3f, 0.1f));

    const PhysicsShape pill = Pill({0, -1, 0}, {0, 1, 0}, 0.5f);
    // The nearest point of the axis is (0, 0.5, 0); going out by the radius towards the query
    // gives x 0.5 at the same height.
    Vector3 side = pill.ClosestPoint({3, 0.5f, 0});
    EXPECT_NEAR(side.x, 0.5f, 1e-5f);
    EXPECT_NEAR(side.y, 0.5f, 1e-5f);
    // Beyond the end of the axis the nearest axis point is held at y 1, and the radius adds 0.5.
    Vector3 cap = pill.ClosestPoint({0, 4, 0});
    EXPECT_NEAR(cap.y, 1.5f, 1e-5f);
}

TEST(PhysicsShape, BoundsCoverTurnedBoxAndCapsule) {
    Bounds b = Cube({1, 0, 0}, {1, 1, 1}, Quaternion::Euler(0, 45, 0)).bounds();
    // The centre at x 1 plus the half diagonal, about 2.414. Turning about y leaves the height at
    // 1.
    EXPECT_NEAR(b.max.x, 1 + std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(b.min.z, -std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(b.max.y, 1.0f, 1e-5f);
    Bounds c = Pill({0, -1, 0}, {0, 1, 0}, 0.5f).bounds();
    // The radius grows the segment on each axis: y goes from -1 to -1.5, while x and z get the
    // radius alone.
    EXPECT_EQ(c.min, Vector3(-0.5f, -1.5f, -0.5f));
    EXPECT_EQ(c.max, Vector3(0.5f, 1.5f, 0.5f));
}

TEST(Bounds, IntersectRayClipsToTheBox) {
    Bounds b{{-1, -1, -1}, {1, 1, 1}};
    float enter = 0, exit = 0;
    // From x -5 the faces at -1 and 1 lie 4 and 6 away.
    ASSERT_TRUE(b.IntersectRay(Ray({-5, 0, 0}, {1, 0, 0}), 100, enter, exit));
    EXPECT_FLOAT_EQ(enter, 4);
    EXPECT_FLOAT_EQ(exit, 6);
    ASSERT_TRUE(b.IntersectRay(Ray({0, 0, 0}, {1, 0, 0}), 100, enter, exit));
    // The near face lies behind the origin, at -1, so the entry is held at 0. Bounds accept a
    // start inside, unlike the shape raycasts above.
    EXPECT_FLOAT_EQ(enter, 0);
    // The box begins at 4, past the limit of 3.5.
    EXPECT_FALSE(b.IntersectRay(Ray({-5, 0, 0}, {1, 0, 0}), 3.5f, enter, exit));
    // The ray runs parallel to the y faces and never crosses them, so its origin at y 2 alone has
    // to rule it out.
    EXPECT_FALSE(b.IntersectRay(Ray({-5, 2, 0}, {1, 0, 0}), 100, enter, exit));
}

}  // namespace
