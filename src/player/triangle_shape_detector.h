#pragma once

#include "player/spell_shape_detector.h"

namespace Torvane {

/// A triangle: more than kMaxRejectedPoints samples, and the sample farthest along z (the
/// first such) lies within maxLowerPointDistance in x of the stroke's greatest x. Not
/// registered by the stroke drawer.
class TriangleShapeDetector : public SpellShapeDetector {
public:
    float maxLowerPointDistance = 0.5f;  // world units
    static constexpr std::size_t kMaxRejectedPoints = 4;

    SpellShapeType ShapeType() const override { return SpellShapeType::Triangle; }
    Engine::Vector2 CenterScreenPoint() const override { return screenCenterPoint; }
    bool PointsFitShape(std::vector<Engine::Vector3>& points, Engine::Vector3& shapeCenter) override;

private:
    Engine::Vector2 screenCenterPoint;
};

}  // namespace Torvane
