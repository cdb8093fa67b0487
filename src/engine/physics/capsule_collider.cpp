/*
 * Validates and stores a capsule's dimensions in object space, and turns them into a world-space
 * segment with a radius when a shape is asked for. Each setter throws before it assigns, so a
 * rejected value leaves the collider as it was.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/transform.h"

namespace Torvane::Engine {

void CapsuleCollider::SetCenter(Vector3 center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z))
        throw std::invalid_argument(fmt::format("CapsuleCollider::SetCenter: centre of '{}' must be finite", name()));
    center_ = center;
}

void CapsuleCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0.0f)
        throw std::invalid_argument(fmt::format(
            "CapsuleCollider::SetRadius: radius of '{}' must be finite and not negative, got {}", name(), radius));
    radius_ = radius;
}

void CapsuleCollider::SetHeight(float height) {
    if (!std::isfinite(height) || height < 0.0f)
        throw std::invalid_argument(fmt::format(
            "CapsuleCollider::SetHeight: height of '{}' must be finite and not negative, got {}", name(), height));
    height_ = height;
}

void CapsuleCollider::SetDirection(int axis) {
    // WorldShape uses the direction as an index into a three-element array, so this range must
    // hold.
    if (axis < 0 || axis > 2)
        throw std::invalid_argument(
            fmt::format("CapsuleCollider::SetDirection: direction of '{}' must be 0, 1 or 2, got {}", name(), axis));
    direction_ = axis;
}

PhysicsShape CapsuleCollider::WorldShape() const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    float scale[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    float along = scale[direction_];
    // The modulo picks the two axes other than direction_: for direction 1 these are 2 and 0.
    float across = std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
    float r = radius_ * across;
    // The segment runs between the centres of the end caps, so the radius comes off the half
    // height. Radius 0.5 and height 2 along y at scale (1, 3, 2) give r = 0.5 * 2 = 1 and 2 * 3 *
    // 0.5 - 1 = 2. The clamp at zero makes a short capsule a ball instead of swapping its ends.
    float halfSegment = std::max(0.0f, height_ * along * 0.5f - r);
    Vector3 axis(direction_ == 0 ? 1.0f : 0.0f, direction_ == 1 ? 1.0f : 0.0f, direction_ == 2 ? 1.0f : 0.0f);
    Vector3 worldAxis = t.rotation() * axis;
    Vector3 c = t.TransformPoint(center_);
    return PhysicsShape::Capsule(c - worldAxis * halfSegment, c + worldAxis * halfSegment, r);
}

}  // namespace Torvane::Engine
