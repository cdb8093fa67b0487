/*
 * Checks ray hits, signed distances and sides on planes simple enough to work out by hand.
 */
#include <gtest/gtest.h>

#include "engine/math/plane.h"

using namespace Torvane::Engine;

namespace {

TEST(Plane, RaycastFromAboveAndBelow) {
    Plane ground(Vector3::up(), Vector3(0, 2, 0));
    float enter = 0;
    ASSERT_TRUE(ground.Raycast(Ray({1, 10, 3}, {0, -1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 8);
    ASSERT_TRUE(ground.Raycast(Ray({0, -4, 0}, {0, 1, 0}), enter));  // from the back side
    EXPECT_FLOAT_EQ(enter, 6);
    // The ray drops 10 units to y = 2 and gains as much in z as it loses in y, so it lands at z =
    // 10 whatever the length of its direction.
    Ray slanted({0, 12, 0}, {0, -1, 1});
    ASSERT_TRUE(ground.Raycast(slanted, enter));
    EXPECT_NEAR(slanted.GetPoint(enter).z, 10.0f, 1e-4f);
}

TEST(Plane, MissesReportParallelAsZeroAndBehindAsNegative) {
    Plane ground(Vector3::up(), Vector3::zero());
    // The odd start value shows that a miss overwrites it too.
    float enter = 99;
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 0}), enter));
    EXPECT_EQ(enter, 0.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, -5.0f);
}

TEST(Plane, DegenerateNormalNeverHits) {
    Plane none(Vector3::zero(), Vector3(1, 2, 3));
    float enter = 1;
    EXPECT_FALSE(none.Raycast(Ray({0, 5, 0}, {0, -1, 0}), enter));
}

TEST(Plane, ThroughThreePointsAndDistances) {
    // The order of the points decides the normal: (0, 0, 1) cross (1, 0, 0) points up, and
    // swapping two points would flip it.
    Plane p(Vector3(0, 1, 0), Vector3(0, 1, 1), Vector3(1, 1, 0));
    EXPECT_NEAR(p.normal().y, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5, 4, 5}), 3.0f);
    EXPECT_TRUE(p.GetSide({0, 2, 0}));
    EXPECT_FALSE(p.GetSide({0, 0, 0}));
    EXPECT_EQ(p.ClosestPointOnPlane({3, 7, -2}), Vector3(3, 1, -2));
}

}  // namespace
