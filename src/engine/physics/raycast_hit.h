#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace Torvane::Engine {

class Collider;

/// Where a ray met a collider. `collider` is a weak handle, so a hit kept past the frame
/// reads as none once the collider is destroyed.
struct RaycastHit {
    Vector3 point;         // world point of impact
    Vector3 normal;        // surface normal there, unit length, facing the ray's origin side
    float distance = 0.0f; // from the ray's origin to `point`
    Ref<Collider> collider;
};

}  // namespace Torvane::Engine
