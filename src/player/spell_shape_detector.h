#pragma once

#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "player/spell_shape_type.h"

namespace Torvane {

/// Decides whether a stroke, as world points in drawing order, is one shape, and reports
/// the stroke's centre in world and screen coordinates.
class SpellShapeDetector {
public:
    virtual ~SpellShapeDetector() = default;

    virtual SpellShapeType ShapeType() const = 0;
    /// The centre of the last examined stroke as the main camera shows it (x and y).
    virtual Engine::Vector2 CenterScreenPoint() const = 0;
    /// Examines `points` and sets `shapeCenter` (the zero vector where a detector rejects
    /// before computing it). A detector may change the points it is handed. An empty stroke
    /// is no shape.
    virtual bool PointsFitShape(std::vector<Engine::Vector3>& points, Engine::Vector3& shapeCenter) = 0;

protected:
    /// The mean of `points`, and its projection by the main camera into `screenCenter`
    /// ((0, 0) without a main camera). `points` must not be empty.
    static Engine::Vector3 Center(const std::vector<Engine::Vector3>& points, Engine::Vector2& screenCenter);
};

}  // namespace Torvane
