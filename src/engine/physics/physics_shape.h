#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace Torvane::Engine {

/// An axis-aligned box in world space.
struct Bounds {
    Vector3 min;
    Vector3 max;

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    bool Contains(Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    /// The distance along the ray at which it enters the box (0 when it starts inside), or
    /// false when it misses within maxDistance.
    bool IntersectRay(const Ray& ray, float maxDistance, float& enter, float& exit) const;
};

enum class ShapeKind { Sphere, Box, Capsule };

/// A collider's solid in world space: what the queries and the trigger pass test against.
/// Touching counts as overlapping.
struct PhysicsShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 center;          // sphere and box centre; capsule midpoint
    Quaternion rotation;     // box orientation
    Vector3 halfExtents;     // box
    Vector3 a, b;            // capsule segment ends (the centres of its end caps)
    float radius = 0.0f;     // sphere and capsule

    static PhysicsShape Sphere(Vector3 center, float radius);
    static PhysicsShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
    static PhysicsShape Capsule(Vector3 a, Vector3 b, float radius);

    Bounds bounds() const;
    /// The point of the solid nearest to `point`; `point` itself when it is inside.
    Vector3 ClosestPoint(Vector3 point) const;
    bool OverlapsSphere(Vector3 sphereCenter, float sphereRadius) const;
    /// The first surface point along the ray within maxDistance. A ray that starts inside
    /// the solid does not hit it.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;

    static bool Overlaps(const PhysicsShape& s, const PhysicsShape& t);
};

}  // namespace Torvane::Engine
