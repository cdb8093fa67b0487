#pragma once

#include "engine/math/vector3.h"
#include "engine/physics/collider.h"

namespace Torvane::Engine {

/// A box of `size` around `center` (object space), turned and scaled with the object.
class BoxCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    Vector3 size() const { return size_; }
    /// Every component not negative, finite.
    void SetSize(Vector3 size);

    PhysicsShape WorldShape() const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

}  // namespace Torvane::Engine
