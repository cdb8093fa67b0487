#pragma once

#include "engine/math/vector3.h"

namespace Torvane::Engine {

/// A half-line from `origin` along `direction`. The direction is kept normalised, so
/// distances along a ray are world units; a zero direction stays zero (queries reject it).
class Ray {
public:
    constexpr Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin_(origin), direction_(direction.normalized()) {}

    Vector3 origin() const { return origin_; }
    Vector3 direction() const { return direction_; }
    void SetOrigin(Vector3 origin) { origin_ = origin; }
    void SetDirection(Vector3 direction) { direction_ = direction.normalized(); }

    /// The point `distance` units along the ray.
    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_;
    Vector3 direction_ = Vector3::forward();
};

}  // namespace Torvane::Engine
