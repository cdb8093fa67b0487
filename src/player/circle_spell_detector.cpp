#include "player/circle_spell_detector.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Torvane {

bool CircleSpellDetector::PointsFitShape(std::vector<Engine::Vector3>& points, Engine::Vector3& shapeCenter) {
    shapeCenter = Engine::Vector3::zero();
    if (points.size() < kMinPoints) return false;
    shapeCenter = Center(points, screenCenterPoint);
    // Every pair of radii but the last point's differs by at most the limit exactly when the
    // widest and the narrowest of them do.
    float least = std::numeric_limits<float>::infinity(), most = -least;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const float r = std::hypot(points[i].x - shapeCenter.x, points[i].z - shapeCenter.z);
        least = std::min(least, r);
        most = std::max(most, r);
    }
    return most - least <= maxRadiusDifference;
}

}  // namespace Torvane
