/*
 * Builds planes and intersects them with rays.
 */
#include "engine/math/plane.h"

#include <cmath>

namespace Torvane::Engine {

namespace {
constexpr float kParallel = 1e-6f;
}  // namespace

Plane::Plane(Vector3 normal, Vector3 point) : normal_(normal.normalized()) {
    // Solves Dot(normal, p) + distance == 0 for the given point: facing up through y 3 gives -3.
    distance_ = -Vector3::Dot(normal_, point);
}

Plane::Plane(Vector3 normal, float distance) : normal_(normal.normalized()), distance_(distance) {}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c) : Plane(Vector3::Cross(b - a, c - a), a) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float facing = Vector3::Dot(ray.direction(), normal_);
    if (std::fabs(facing) < kParallel) {
        enter = 0.0f;
        return false;
    }
    // From y 5 straight down onto an upward-facing plane at y 3, this is -2 / -1 = 2.
    enter = -GetDistanceToPoint(ray.origin()) / facing;
    return enter > 0.0f;
}

}  // namespace Torvane::Engine
