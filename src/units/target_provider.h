#pragma once

#include <vector>

#include "engine/core/layer_mask.h"
#include "engine/math/vector3.h"

namespace Torvane::Engine {
class Collider;
}

namespace Torvane {

class IDamageable;

/// Picks a target among the colliders around a point; the castle's defence uses it.
/// Units displace buildings: a non-building always replaces a building that is best so far,
/// and otherwise the nearer candidate (in the ground plane) wins, earlier ones on a tie.
class TargetProvider {
public:
    /// The chosen target on the given layers within `radius` of `originPoint`, or null.
    /// With `ignoreAir`, an air unit never wins on distance (it may still displace a building).
    /// The answer is valid for the current call only.
    IDamageable* GetTarget(Engine::LayerMask targetLayer, Engine::Vector3 originPoint, float radius, bool ignoreAir);

private:
    std::vector<Engine::Collider*> colliders;  // reused between calls, so a call allocates nothing
};

}  // namespace Torvane
