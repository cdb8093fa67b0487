/*
 * Ties a collider's enabled state to its registration with Physics and offers a ray test against
 * this one shape, built from the current transform.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/transform.h"
#include "engine/physics/physics.h"

namespace Torvane::Engine {

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // Infinity passes and means an unlimited ray. NaN needs its own check because it compares
    // false with everything.
    if (std::isnan(maxDistance) || maxDistance < 0.0f)
        throw std::invalid_argument(
            fmt::format("Collider::Raycast: maxDistance for '{}' must be 0 or more, got {}", name(), maxDistance));
    float distance = 0.0f;
    Vector3 normal;
    // On a miss the caller's hit is left untouched.
    if (!WorldShape().Raycast(ray, maxDistance, distance, normal)) return false;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    hit.distance = distance;
    hit.collider = Ref<Collider>(const_cast<Collider*>(this));
    return true;
}

void Collider::OnEnable() { Physics::Register(*this); }

void Collider::OnDisable() { Physics::Unregister(*this); }

float Collider::MaxScale() const {
    Vector3 s = transform().lossyScale();
    // Signs are dropped, so a scale of (1, -4, 2) gives 4.
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

}  // namespace Torvane::Engine
