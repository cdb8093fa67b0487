#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/math/ray.h"
#include "engine/physics/physics_shape.h"
#include "engine/physics/raycast_hit.h"

namespace Torvane::Engine {

/// Base of the collider shapes. A collider takes part in physics while it is enabled and
/// its object is active: the queries (Physics::OverlapSphere, Physics::Raycast) see it, and
/// a trigger reports enter/exit with any other such collider. Its layer and tag are its
/// object's. Shapes follow the object's position, rotation and scale.
class Collider : public Behaviour {
public:
    bool isTrigger() const { return isTrigger_; }
    /// Takes effect at the next trigger pass (the next fixed step).
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

    /// The solid in world space as the transform stands now.
    virtual PhysicsShape WorldShape() const = 0;
    /// World-space bounds as the transform stands now.
    Bounds bounds() const { return WorldShape().bounds(); }
    /// The point of this collider nearest to `position`; `position` itself when inside.
    Vector3 ClosestPoint(Vector3 position) const { return WorldShape().ClosestPoint(position); }
    /// This collider alone, as the transform stands now; a ray starting inside it misses.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    /// Registration with the physics world; not to be overridden.
    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider() = default;
    /// Largest absolute component of the object's world scale.
    float MaxScale() const;

private:
    friend class Physics;
    static constexpr std::uint32_t kNotRegistered = 0xffffffffu;

    bool isTrigger_ = false;
    std::uint32_t physicsSlot_ = kNotRegistered;
};

}  // namespace Torvane::Engine
