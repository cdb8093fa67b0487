/*
 * Checks quaternion and colour conversions against values worked out by hand, with tolerances
 * where rounding is expected.
 */
#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"

using namespace Torvane::Engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Quaternion, EulerRoundTripsThroughEulerAngles) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 90, 0}, {0, 0, 45}, {20, 135, 10}, {-30, 270, 0}};
    for (Vector3 deg : cases) {
        Quaternion q = Quaternion::Euler(deg);
        // Rotations are compared rather than angles, because one rotation has several Euler forms:
        // -30 and 330 degrees about x are the same turn.
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << deg.x << " " << deg.y << " " << deg.z;
    }
}

TEST(Quaternion, YawTurnsForwardToRight) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right());
    // A zero direction has no heading and must leave forward unchanged.
    ExpectNear(Quaternion::LookRotation(Vector3::zero()) * Vector3::forward(), Vector3::forward());
    // Looking straight up leaves the roll undefined, so only the forward axis is checked.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST(Quaternion, RotateTowardsStopsAtTarget) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30.0f, 0.1f);
    // 500 degrees is more than the 90 between the two, so the turn ends at b.
    EXPECT_LT(Quaternion::Angle(b, Quaternion::RotateTowards(a, b, 500)), 0.01f);
}

TEST(Color, ParsesHexAndRejectsGarbage) {
    EXPECT_EQ(Color::FromHex("#ff0000"), Color(1, 0, 0, 1));
    EXPECT_EQ(Color::FromHex("#00ff0080")->a, 128.0f / 255.0f);
    // 0.5 * 255 is 127.5, which rounds up to 128, or 80 in hex. The result has no '#', which
    // FromHex requires.
    EXPECT_EQ(Color(0.0f, 0.5f, 1.0f).ToHex(), "0080ff");
    for (const char* bad : {"", "ff0000", "#ff00", "#gg0000", "#ff0000f"}) EXPECT_FALSE(Color::FromHex(bad)) << bad;
}
