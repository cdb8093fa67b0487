#pragma once

#include "player/spell_shape_detector.h"

namespace Torvane {

/// A circle: at least kMinPoints samples whose distances to the centre, seen from above,
/// differ by at most maxRadiusDifference. The last sample takes no part (a closing stroke
/// overshoots). Not registered by the stroke drawer.
class CircleSpellDetector : public SpellShapeDetector {
public:
    float maxRadiusDifference = 1.5f;  // world units
    static constexpr std::size_t kMinPoints = 10;

    SpellShapeType ShapeType() const override { return SpellShapeType::Circle; }
    Engine::Vector2 CenterScreenPoint() const override { return screenCenterPoint; }
    bool PointsFitShape(std::vector<Engine::Vector3>& points, Engine::Vector3& shapeCenter) override;

private:
    Engine::Vector2 screenCenterPoint;
};

}  // namespace Torvane
