/*
 * Validates and stores a box's centre and size in object space, and builds the world-space box
 * from them and the current transform on each call.
 */
#include "engine/physics/box_collider.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/transform.h"

namespace Torvane::Engine {

void BoxCollider::SetCenter(Vector3 center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z))
        throw std::invalid_argument(fmt::format("BoxCollider::SetCenter: centre of '{}' must be finite", name()));
    center_ = center;
}

void BoxCollider::SetSize(Vector3 size) {
    // Zero is allowed and gives a flat box. A bad value throws before the assignment, so the old
    // size stays.
    auto ok = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    if (!ok(size.x) || !ok(size.y) || !ok(size.z))
        throw std::invalid_argument(fmt::format(
            "BoxCollider::SetSize: size of '{}' must be finite and not negative, got ({}, {}, {})", name(), size.x,
            size.y, size.z));
    size_ = size;
}

PhysicsShape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    // Absolute scale keeps mirrored objects from getting negative half extents: size 2 at scale -3
    // gives 2 * 3 * 0.5 = 3.
    Vector3 half(size_.x * std::fabs(s.x) * 0.5f, size_.y * std::fabs(s.y) * 0.5f, size_.z * std::fabs(s.z) * 0.5f);
    return PhysicsShape::Box(t.TransformPoint(center_), t.rotation(), half);
}

}  // namespace Torvane::Engine
