/*
 * Accepts one or two samples; a longer stroke is refused, though its center is still filled in.
 */
#include "player/point_shape_detector.h"

namespace Torvane {

bool PointShapeDetector::PointsFitShape(std::vector<Engine::Vector3>& points, Engine::Vector3& shapeCenter) {
    shapeCenter = Engine::Vector3::zero();
    if (points.empty()) return false;
    shapeCenter = Center(points, screenCenterPoint);
    return points.size() <= kMaxPoints;
}

}  // namespace Torvane
