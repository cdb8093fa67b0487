/*
 * Tells a straight stroke from a bent one by comparing two unit directions, so the length of the
 * stroke does not matter.
 */
#include "player/line_shape_detector.h"

#include <cmath>

namespace Torvane {

namespace {

// The unit vector from `from` to `to`, or false when they coincide.
bool Direction(Engine::Vector3 from, Engine::Vector3 to, Engine::Vector3& direction) {
    const Engine::Vector3 d = to - from;
    const float length = d.magnitude();
    // Written as a negation so that a NaN length is refused too.
    if (!(length > 1e-6f)) return false;
    direction = d / length;
    return true;
}

}  // namespace

bool LineShapeDetector::PointsFitShape(std::vector<Engine::Vector3>& points, Engine::Vector3& shapeCenter) {
    shapeCenter = Engine::Vector3::zero();
    if (points.size() <= 1) return false;
    shapeCenter = Center(points, screenCenterPoint);
    // Runs after Center, which therefore gets the heights as sampled.
    for (Engine::Vector3& p : points) p.y = 0.0f;
    const Engine::Vector3 first = points.front(), middle = points[points.size() / 2], last = points.back();
    Engine::Vector3 toMiddle, toLast;
    if (!Direction(first, middle, toMiddle) || !Direction(first, last, toLast)) return false;
    // For (0,0), (5,1), (10,0) in x and z, toMiddle is about (0.98, 0.20) and toLast is (1, 0); z
    // differs by 0.20, so the stroke is refused.
    return std::abs(toLast.x - toMiddle.x) < kTolerance && std::abs(toLast.z - toMiddle.z) < kTolerance;
}

}  // namespace Torvane
