/*
 * Recognises a V by reducing the stroke to its two ends and its lower point, then rejecting it at
 * the first rule they break. The centre is set for every stroke that has samples, even a rejected
 * one.
 */
#include "player/v_shape_detector.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Torvane {

float VShapeDetector::Angle(Engine::Vector2 a, Engine::Vector2 b) {
    const double lengths = std::sqrt(static_cast<double>(a.x * a.x + a.y * a.y) * (b.x * b.x + b.y * b.y));
    if (lengths < 1e-15) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    const double cosine = std::clamp(static_cast<double>(Engine::Vector2::Dot(a, b)) / lengths, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * 180.0 / std::numbers::pi);
}

bool VShapeDetector::PointsFitShape(std::vector<Engine::Vector3>& points, Engine::Vector3& shapeCenter) {
    shapeCenter = Engine::Vector3::zero();
    if (points.empty()) return false;
    const Engine::Vector3 first = points.front(), last = points.back();
    Engine::Vector3 lower = first;
    float greatestX = -std::numeric_limits<float>::infinity();
    for (const Engine::Vector3& p : points)
        if (p.x > greatestX) {
            greatestX = p.x;
            lower = p;
        }
    shapeCenter = Center(points, screenCenterPoint);

    // With ends at z 0 and 4, a lower point at 2 passes and one at 5 fails.
    if ((lower.z > first.z && lower.z > last.z) || (lower.z < first.z && lower.z < last.z)) return false;
    const Engine::Vector2 lower2{lower.x, lower.y};
    if (Angle(lower2, {first.x, first.y}) > maxLinesAngle || Angle(lower2, {last.x, last.y}) > maxLinesAngle)
        return false;
    if (Engine::Vector3::Distance(first, last) < minDistanceBetweenEnds) return false;
    if (lower == last || lower == first) return false;
    // With 1.0, a lower point at x 3 needs both ends at x 2 or less.
    if (std::abs(lower.x - first.x) < minDistanceToLowerPoint || std::abs(lower.x - last.x) < minDistanceToLowerPoint)
        return false;
    return true;
}

}  // namespace Torvane
