#pragma once

#include "engine/math/vector3.h"
#include "engine/physics/collider.h"

namespace Torvane::Engine {

/// A ball around `center` (object space). The world radius is `radius` times the largest
/// component of the object's scale.
class SphereCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    /// Not negative, finite.
    void SetRadius(float radius);

    PhysicsShape WorldShape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace Torvane::Engine
