/*
 * Chooses one damageable object out of an overlap query in a single pass, keeping the best
 * candidate so far and its distance. The sphere query decides who is in range; the ranking uses
 * horizontal distance, so height does not count there.
 */
#include "units/target_provider.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/core/transform.h"
#include "units/i_damageable.h"
#include "units/unit_grid.h"

namespace Torvane {

IDamageable* TargetProvider::GetTarget(Engine::LayerMask targetLayer, Engine::Vector3 originPoint, float radius,
                                       bool ignoreAir) {
    Engine::Physics::OverlapSphereNonAlloc(originPoint, radius, colliders, targetLayer);
    IDamageable* best = nullptr;
    float bestDistance = -1.0f;
    for (Engine::Collider* collider : colliders) {
        IDamageable* candidate = collider->GetComponent<IDamageable>();
        if (!candidate) continue;
        const float distance = HorizontalDistance(originPoint, candidate->ViewTransform().position());
        // Comes before the distance test: a unit 9 away replaces a building 2 away.
        if (best && best->Type() == TargetType::Building && candidate->Type() != TargetType::Building) {
            best = candidate;
            bestDistance = distance;
            continue;
        }
        bool wins = bestDistance == -1.0f || bestDistance > distance;
        if (ignoreAir && candidate->Type() == TargetType::AirUnit) wins = false;
        if (wins) {
            best = candidate;
            bestDistance = distance;
        }
    }
    // Drops the raw pointers but keeps the capacity for the next call.
    colliders.clear();
    return best;
}

}  // namespace Torvane
