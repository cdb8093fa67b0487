#pragma once

#include <limits>
#include <vector>

#include "engine/core/layer_mask.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/physics/raycast_hit.h"

namespace Torvane::Engine {

class Collider;

/// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { Collide, Ignore };

/// Queries over the enabled colliders of active objects, and the trigger pass.
///
/// Order: colliders are kept in registration order (the order in which they became
/// enabled on an active object; one that is disabled and enabled again goes to the end).
/// Overlap answers come in that order; ray answers nearest first, ties in that order.
///
/// Freshness: the queries see colliders where they stood at the last sync. The physics
/// world syncs before each trigger pass, at the first query of every frame, before every
/// query made outside a frame (tests and tools), and on SyncTransforms(). A collider is
/// seen where it stood when it was enabled until the next sync.
///
/// Triggers: after every fixed step, each pair of a trigger and another collider (trigger
/// or not, on another object) that newly overlaps reports OnTriggerEnter, and each pair
/// that stopped overlapping reports OnTriggerExit: first all exits, then all enters, each
/// in pair order. A collider that is disabled, or whose object is deactivated or
/// destroyed, reports the exit of each of its pairs at once, from its OnDisable. Every
/// behaviour of both objects gets the message, in component order, disabled ones too (so
/// a behaviour may enable itself in response); the earlier-registered collider's object
/// hears first. Overlapping pairs do not report again while they stay in contact.
///
/// Bad input (a non-finite point or radius, a negative radius or distance, a zero ray
/// direction) throws std::invalid_argument naming the query and the argument.
class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// Colliders on layers of the mask that touch the sphere, in registration order.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    /// As OverlapSphere, into `results` (cleared first; keeps its capacity, so a reused
    /// vector allocates nothing). Answers the count.
    static int OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results,
                                     LayerMask layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    /// The nearest collider on the mask's layers that the ray meets within maxDistance
    /// (Infinity: no limit). A ray starting inside a collider does not hit that collider.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& hit,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) {
        return Raycast(ray, hit, maxDistance, layerMask, triggers);
    }
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    /// Every collider the ray meets, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              LayerMask layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    /// Brings every collider's place up to date with its transform now.
    static void SyncTransforms();

    /// Side of the grid's square cells in world units (default 4; Engine::Reset restores
    /// it); about the size of a typical query works best. Positive and finite.
    static void SetGridCellSize(float size);
    static float gridCellSize();

    /// Colliders taking part now.
    static int colliderCount();
    /// Trigger pairs in contact now.
    static int contactCount();

private:
    friend class Collider;
    friend class PhysicsSystem;

    static void Register(Collider& collider);
    static void Unregister(Collider& collider);
    static void RunTriggerPass();
    static void Reset();
};

}  // namespace Torvane::Engine
