#pragma once

#include "player/spell_shape_detector.h"

namespace Torvane {

/// A V: the stroke's lower point (the one farthest along world x, which the battle camera
/// shows lowest) lies between its ends along z, well below both ends in x, and the ends are
/// apart.
class VShapeDetector : public SpellShapeDetector {
public:
    float maxLinesAngle = 45.0f;           // degrees
    float maxUpperPointDistance = 0.1f;    // not read
    float minDistanceBetweenEnds = 0.5f;   // world units
    float minDistanceToLowerPoint = 1.0f;  // world units along x, from each end

    SpellShapeType ShapeType() const override { return SpellShapeType::V; }
    Engine::Vector2 CenterScreenPoint() const override { return screenCenterPoint; }
    bool PointsFitShape(std::vector<Engine::Vector3>& points, Engine::Vector3& shapeCenter) override;

    /// The unsigned angle in degrees between two 2D vectors; 0 when either is (nearly) zero.
    static float Angle(Engine::Vector2 a, Engine::Vector2 b);

private:
    Engine::Vector2 screenCenterPoint;
};

}  // namespace Torvane
