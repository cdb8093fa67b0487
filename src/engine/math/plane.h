#pragma once

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace Torvane::Engine {

/// An infinite plane: the points p with Dot(normal, p) + distance == 0. The normal is kept
/// normalised; a zero normal gives a degenerate plane that no ray meets.
class Plane {
public:
    Plane() = default;
    /// Through `point`, facing `normal`.
    Plane(Vector3 normal, Vector3 point);
    Plane(Vector3 normal, float distance);
    /// Through three points; the normal is Cross(b - a, c - a).
    Plane(Vector3 a, Vector3 b, Vector3 c);

    Vector3 normal() const { return normal_; }
    float distance() const { return distance_; }

    /// Signed: positive on the side the normal faces.
    float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal_, point) + distance_; }
    /// True on the side the normal faces.
    bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal_ * GetDistanceToPoint(point); }

    /// True when the ray meets the plane in front of its origin; `enter` is the distance
    /// along the ray. A ray parallel to the plane misses with `enter` 0; a plane behind the
    /// origin misses with `enter` negative (the distance backwards).
    bool Raycast(const Ray& ray, float& enter) const;

private:
    Vector3 normal_ = Vector3::up();
    float distance_ = 0.0f;
};

}  // namespace Torvane::Engine
