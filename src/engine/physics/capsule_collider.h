#pragma once

#include "engine/math/vector3.h"
#include "engine/physics/collider.h"

namespace Torvane::Engine {

/// A capsule around `center` (object space): `height` end to end along the object axis
/// `direction` (0 = x, 1 = y, 2 = z), with hemispherical ends of `radius`. The height
/// scales with that axis, the radius with the larger of the other two; a height below
/// twice the radius gives a ball.
class CapsuleCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    /// Not negative, finite.
    void SetRadius(float radius);
    float height() const { return height_; }
    /// Not negative, finite.
    void SetHeight(float height);
    int direction() const { return direction_; }
    /// 0, 1 or 2.
    void SetDirection(int axis);

    PhysicsShape WorldShape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace Torvane::Engine
