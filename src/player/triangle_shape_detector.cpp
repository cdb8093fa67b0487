/*
 * Tests a stroke for a triangle in one pass, by comparing two extremes of its samples.
 */
#include "player/triangle_shape_detector.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Torvane {

bool TriangleShapeDetector::PointsFitShape(std::vector<Engine::Vector3>& points, Engine::Vector3& shapeCenter) {
    shapeCenter = Engine::Vector3::zero();
    // Too short a stroke leaves shapeCenter at zero.
    if (points.size() <= kMaxRejectedPoints) return false;
    shapeCenter = Center(points, screenCenterPoint);
    float greatestZ = -std::numeric_limits<float>::infinity(), xAtGreatestZ = 0.0f;
    float greatestX = -std::numeric_limits<float>::infinity();
    for (const Engine::Vector3& p : points) {
        if (p.z > greatestZ) {
            greatestZ = p.z;
            xAtGreatestZ = p.x;
        }
        greatestX = std::max(greatestX, p.x);
    }
    // With 0.5, a corner at x 2.8 against a greatest x of 3.0 fits; one at 2.4 does not.
    return std::abs(xAtGreatestZ - greatestX) <= maxLowerPointDistance;
}

}  // namespace Torvane
