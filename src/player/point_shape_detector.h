#pragma once

#include "player/spell_shape_detector.h"

namespace Torvane {

/// A tap or a tiny movement: fewer than three samples.
class PointShapeDetector : public SpellShapeDetector {
public:
    static constexpr std::size_t kMaxPoints = 2;

    SpellShapeType ShapeType() const override { return SpellShapeType::Point; }
    Engine::Vector2 CenterScreenPoint() const override { return screenCenterPoint; }
    bool PointsFitShape(std::vector<Engine::Vector3>& points, Engine::Vector3& shapeCenter) override;

private:
    Engine::Vector2 screenCenterPoint;
};

}  // namespace Torvane
