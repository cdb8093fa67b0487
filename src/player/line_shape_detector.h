#pragma once

#include "player/spell_shape_detector.h"

namespace Torvane {

/// A straight stroke: seen from above (heights dropped), the direction from the first point
/// to the middle one and the direction from the first to the last agree within kTolerance in
/// x and in z. Only those three points are compared, so a shaky stroke still counts.
class LineShapeDetector : public SpellShapeDetector {
public:
    float pointsDifferenceThrashold = 0.3f;  // not read: the tolerance is kTolerance
    static constexpr float kTolerance = 0.1f;

    SpellShapeType ShapeType() const override { return SpellShapeType::Line; }
    Engine::Vector2 CenterScreenPoint() const override { return screenCenterPoint; }
    /// Sets the height of every point to 0 in `points` itself.
    bool PointsFitShape(std::vector<Engine::Vector3>& points, Engine::Vector3& shapeCenter) override;

private:
    Engine::Vector2 screenCenterPoint;
};

}  // namespace Torvane
