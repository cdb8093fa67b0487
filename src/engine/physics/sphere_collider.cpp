/*
 * Checks a ball collider's centre and radius before storing them, and turns them into a
 * world-space sphere for the physics queries.
 */
#include "engine/physics/sphere_collider.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/transform.h"

namespace Torvane::Engine {

void SphereCollider::SetCenter(Vector3 center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z))
        throw std::invalid_argument(fmt::format("SphereCollider::SetCenter: centre of '{}' must be finite", name()));
    center_ = center;
}

void SphereCollider::SetRadius(float radius) {
    // Zero passes and gives a ball of a single point. NaN needs the isfinite test, since `NaN <
    // 0.0f` is false.
    if (!std::isfinite(radius) || radius < 0.0f)
        throw std::invalid_argument(
            fmt::format("SphereCollider::SetRadius: radius of '{}' must be finite and not negative, got {}", name(), radius));
    radius_ = radius;
}

PhysicsShape SphereCollider::WorldShape() const {
    return PhysicsShape::Sphere(transform().TransformPoint(center_), radius_ * MaxScale());
}

}  // namespace Torvane::Engine
