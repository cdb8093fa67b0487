/*
 * Feeds world-space points straight to the shape detectors and checks which strokes each accepts
 * and where it puts the centre, with no input or drawer involved. The table tests go through
 * RunCases, which gives each case a fresh detector and compares the verdict and, for accepted
 * strokes, the centre. The last test needs an engine world, because the centre on screen depends
 * on the main camera.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/tags.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "player/circle_spell_detector.h"
#include "player/line_shape_detector.h"
#include "player/point_shape_detector.h"
#include "player/triangle_shape_detector.h"
#include "player/v_shape_detector.h"
#include "support/engine_fixture.h"

namespace Torvane {
namespace {

using Engine::Vector3;
using Points = std::vector<Vector3>;

struct Case {
    const char* name;
    Points points;
    bool fits;
};

// Needs at least one point, as an empty stroke would divide by zero. RunCases calls it only for
// cases that should fit, and the empty strokes are all expected to be refused.
Vector3 Mean(const Points& points) {
    Vector3 sum;
    for (const Vector3& p : points) sum = sum + p;
    return sum / static_cast<float>(points.size());
}

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Runs every case through a fresh detector; accepted strokes report their mean as centre.
template <class Detector>
void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Detector detector;
        // Detectors may change the points, as the line detector does when it sets the heights to
        // 0, so they get a copy and the expected mean comes from the untouched case.
        Points points = c.points;
        // None of the expected means is (9, 9, 9), so a detector that accepts a stroke without
        // writing the centre fails.
        Vector3 center{9, 9, 9};
        EXPECT_EQ(detector.PointsFitShape(points, center), c.fits) << c.name;
        if (c.fits) ExpectNear(center, Mean(c.points), c.name);
    }
}

// Points around `center` in the ground plane, `radii[i]` away at equal angles.
Points Ring(Vector3 center, const std::vector<float>& radii) {
    Points points;
    for (std::size_t i = 0; i < radii.size(); ++i) {
        // Steps by a full turn divided by the count, so the last sample stops one step short of
        // the first instead of landing on it.
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(radii.size());
        points.push_back({center.x + radii[i] * std::cos(a), center.y, center.z + radii[i] * std::sin(a)});
    }
    return points;
}

TEST(SpellShapeDetectors, EachNamesItsShape) {
    EXPECT_EQ(PointShapeDetector().ShapeType(), SpellShapeType::Point);
    EXPECT_EQ(LineShapeDetector().ShapeType(), SpellShapeType::Line);
    EXPECT_EQ(VShapeDetector().ShapeType(), SpellShapeType::V);
    EXPECT_EQ(CircleSpellDetector().ShapeType(), SpellShapeType::Circle);
    EXPECT_EQ(TriangleShapeDetector().ShapeType(), SpellShapeType::Triangle);
    EXPECT_EQ(static_cast<int>(SpellShapeType::V), 4);
}

// The number of samples counts, not their distance: three on one spot are refused, while two far
// apart pass. A finger held still remains a point because the drawer adds a sample only after
// enough movement.
TEST(PointShapeDetector, FewerThanThreeSamplesAreAPoint) {
    RunCases<PointShapeDetector>({
        {"a tap", {{1, 2, 3}}, true},
        {"two samples", {{0, 0, 0}, {4, 2, 0}}, true},
        {"three samples", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, false},
        {"nothing drawn", {}, false},
    });
}

TEST(LineShapeDetector, TheMiddleAndTheLastSampleMustLeaveTheFirstInOneDirection) {
    // With two samples the middle one is also the last. In the shaky case the middle is (2, 0, 2),
    // exactly on the way to (4, 0, 4). The direction just outside, about (0.72, 0.69) against
    // (0.6, 0.8), is 0.12 apart in x. A middle or last sample on top of the first leaves no
    // direction to compare, and the stroke is refused.
    RunCases<LineShapeDetector>({
        {"one sample", {{1, 0, 1}}, false},
        {"two samples", {{0, 0, 0}, {3, 0, 4}}, true},
        {"straight", {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}}, true},
        // Only the first, middle and last samples count: a wobble between them does not.
        {"shaky between the three", {{0, 0, 0}, {0.4f, 0, 1.7f}, {2, 0, 2}, {2.5f, 0, 3.9f}, {4, 0, 4}}, true},
        // Directions (0.6, 0.8) and about (0.69, 0.72): 0.09 apart in x, under the limit.
        {"middle just inside", {{0, 0, 0}, {0.69f, 0, 0.72f}, {6, 0, 8}}, true},
        {"middle just outside", {{0, 0, 0}, {0.72f, 0, 0.69f}, {6, 0, 8}}, false},
        {"a bend", {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}}, false},
        {"heights do not count", {{0, 5, 0}, {1, -3, 1}, {2, 9, 2}}, true},
        {"middle on the first", {{1, 0, 1}, {1, 0, 1}, {2, 0, 2}}, false},
        {"ends on the start", {{1, 0, 1}, {2, 0, 2}, {1, 0, 1}}, false},
    });
}

TEST(LineShapeDetector, FlattensTheStrokeItIsGivenAndCentresOnItsHeights) {
    LineShapeDetector detector;
    Points points{{0, 2, 0}, {1, 4, 1}, {2, 6, 2}};
    Vector3 center;
    ASSERT_TRUE(detector.PointsFitShape(points, center));
    ExpectNear(center, {1, 4, 1}, "centre");
    for (const Vector3& p : points) EXPECT_EQ(p.y, 0.0f);

    Points single{{5, 5, 5}};
    EXPECT_FALSE(detector.PointsFitShape(single, center));
    // The centre still held (1, 4, 1) from the stroke above, so this shows that refusing a single
    // sample resets it.
    EXPECT_EQ(center, Vector3::zero());
}

// A V in world terms: the ends F and L near x 0, the lower point P farther along x.
TEST(VShapeDetector, EveryRuleHasItsBoundary) {
    // Height 10 keeps the angle rule out of the way of the other cases: seen as (x, y), the end
    // (0, 10) and the lower point (3, 10) are only about 17 degrees apart.
    const Vector3 F{0, 10, 0}, L{0, 10, 2};
    // The lower point is the one with the greatest x. Its z must lie between those of the ends,
    // edges included, and both ends must be far enough before it in x: 1 is enough, 0.5 is not.
    RunCases<VShapeDetector>({
        {"a V", {F, {1.5f, 10, 0.5f}, {3, 10, 1}, {1.5f, 10, 1.5f}, L}, true},
        {"lower point past both ends in z", {F, {3, 10, 2.5f}, L}, false},
        {"lower point before both ends in z", {F, {3, 10, -0.5f}, L}, false},
        {"lower point level with an end in z", {F, {3, 10, 2}, L}, true},
        // (3, 0.5) against (0, 1): 80 degrees.
        {"arms too far apart as seen", {{0, 1, 0}, {3, 0.5f, 1}, {0, 1, 2}}, false},
        {"ends 0.4 apart", {F, {3, 10, 0.2f}, {0, 10, 0.4f}}, false},
        {"ends 0.5 apart", {F, {3, 10, 0.25f}, {0, 10, 0.5f}}, true},
        {"lower point is the last", {F, {1, 10, 1}, {3, 10, 2}}, false},
        {"lower point is the first", {{3, 10, 0}, {1, 10, 1}, L}, false},
        {"first end 0.5 above the lower point", {{2.5f, 10, 0}, {3, 10, 1}, L}, false},
        {"last end 0.5 above the lower point", {F, {3, 10, 1}, {2.5f, 10, 2}}, false},
        {"both ends exactly 1 above", {{2, 10, 0}, {3, 10, 1}, {2, 10, 2}}, true},
        {"nothing drawn", {}, false},
    });
}

TEST(VShapeDetector, CentresEvenARejectedStroke) {
    VShapeDetector detector;
    // The lower point is only 0.2 beyond the ends in x, which is why this stroke is refused.
    Points flat{{0, 10, 0}, {0.2f, 10, 1}, {0, 10, 2}};
    Vector3 center;
    EXPECT_FALSE(detector.PointsFitShape(flat, center));
    ExpectNear(center, Mean(flat), "centre of a rejected stroke");
}

TEST(VShapeDetector, AngleIsUnsignedAndZeroForAZeroVector) {
    EXPECT_NEAR(VShapeDetector::Angle({1, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(VShapeDetector::Angle({0, 1}, {1, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(VShapeDetector::Angle({1, 0}, {-1, 0}), 180.0f, 1e-3f);
    EXPECT_NEAR(VShapeDetector::Angle({2, 2}, {1, 1}), 0.0f, 1e-2f);
    // The result is 0 rather than the NaN that dividing by a zero length would give.
    EXPECT_EQ(VShapeDetector::Angle({0, 0}, {1, 1}), 0.0f);
}

TEST(CircleSpellDetector, RadiiMayDifferByOneAndAHalf) {
    const Vector3 c{4, 0, -2};
    const std::vector<float> even(12, 3.0f);
    std::vector<float> wide = even;
    wide[5] = 4.6f;  // 1.6 beyond the others
    std::vector<float> inside = even;
    inside[5] = 4.5f;
    std::vector<float> lastFar = even;
    // It still counts in the centre, which RunCases compares with the mean of all twelve samples:
    // its 6 extra units shift that mean by 6 / 12 = 0.5.
    lastFar.back() = 9.0f;  // the closing sample takes no part
    RunCases<CircleSpellDetector>({
        {"a round stroke", Ring(c, even), true},
        {"nine samples", Ring(c, std::vector<float>(9, 3.0f)), false},
        {"ten samples", Ring(c, std::vector<float>(10, 3.0f)), true},
        {"one radius 1.6 longer", Ring(c, wide), false},
        {"one radius 1.5 longer", Ring(c, inside), true},
        {"only the last sample far out", Ring(c, lastFar), true},
    });
    CircleSpellDetector detector;
    Points few = Ring(c, std::vector<float>(9, 3.0f));
    Vector3 center{1, 1, 1};
    detector.PointsFitShape(few, center);
    EXPECT_EQ(center, Vector3::zero());
}

// Four samples are too few and five are enough. With the greatest x at 3, a farthest sample at x
// 2.5 passes and one at 2.4 does not. When two samples tie at z 5, the first, at x 0, is judged
// and fails.
TEST(TriangleShapeDetector, TheSampleFarthestAlongZLiesNearTheGreatestX) {
    RunCases<TriangleShapeDetector>({
        {"four samples", {{0, 0, 0}, {1, 0, 1}, {2, 0, 5}, {0, 0, 1}}, false},
        {"farthest z at the greatest x", {{0, 0, 0}, {1, 0, 1}, {3, 0, 5}, {1, 0, 2}, {0, 0, 0}}, true},
        {"0.5 short of the greatest x", {{0, 0, 0}, {3, 0, 1}, {2.5f, 0, 5}, {1, 0, 2}, {0, 0, 0}}, true},
        {"0.6 short of it", {{0, 0, 0}, {3, 0, 1}, {2.4f, 0, 5}, {1, 0, 2}, {0, 0, 0}}, false},
        {"the first of two farthest counts", {{0, 0, 5}, {3, 0, 5}, {3, 0, 1}, {1, 0, 2}, {0, 0, 0}}, false},
    });
}

class SpellShapeScreenCentre : public Testing::EngineFixture {};

TEST_F(SpellShapeScreenCentre, IsTheMainCamerasViewOfTheMean) {
    Engine::GameObject& cameraObject = Engine::World::CreateGameObject("Camera");
    cameraObject.tag = std::string(Engine::Tags::MainCamera);
    cameraObject.transform().SetPosition({0, 20, 0});
    cameraObject.transform().SetEulerAngles({90, 0, 0});
    Engine::Camera& camera = cameraObject.AddComponent<Engine::Camera>();
    Step(1);

    // Only the line detector accepts this stroke: its greatest x is at the last sample, which
    // rules out a V, and three samples are too many for a point. The verdict is ignored below
    // because the screen centre is set either way.
    const Points stroke{{1, 0, 1}, {2, 0, 2}, {3, 0, 3}};
    const Vector3 expected = camera.WorldToScreenPoint({2, 0, 2});
    std::vector<std::unique_ptr<SpellShapeDetector>> detectors;
    detectors.push_back(std::make_unique<LineShapeDetector>());
    detectors.push_back(std::make_unique<VShapeDetector>());
    detectors.push_back(std::make_unique<PointShapeDetector>());
    for (auto& detector : detectors) {
        Points points = stroke;
        Vector3 center;
        detector->PointsFitShape(points, center);
        EXPECT_NEAR(detector->CenterScreenPoint().x, expected.x, 1e-3f) << NameOf(detector->ShapeType());
        EXPECT_NEAR(detector->CenterScreenPoint().y, expected.y, 1e-3f) << NameOf(detector->ShapeType());
    }
}

}  // namespace
}  // namespace Torvane
