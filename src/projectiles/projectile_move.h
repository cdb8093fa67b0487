#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace Torvane::Engine {
class Collider;
class GameObject;
class Prefab;
}  // namespace Torvane::Engine

/// A free-flying projectile placed in scenes (not launched by the game's logic): it flies
/// straight along its facing and, at its first contact, leaves an impact, lets its trails
/// fade out on their own and removes itself. Not pooled.
///
/// The engine has no rigid bodies or collision contacts, so the "physics body" is the
/// object's own collider, and the first contact is the first trigger contact; the contact
/// point is the other collider's point closest to the projectile.
class ProjectileMove : public Torvane::Engine::Behaviour {
public:
    static constexpr float kImpactLifetime = 5.0f;  // seconds

    float speed = 0.0f;
    const Torvane::Engine::Prefab* impactTemplate = nullptr;  // spawned on impact
    std::vector<Torvane::Engine::GameObject*> trails;         // child objects

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Torvane::Engine::Collider& other) override;

private:
    Torvane::Engine::Collider* rb = nullptr;
};

/// Removes its object after a delay of scaled time; what a detached trail or an impact is
/// given so that it outlives the projectile that made it.
class TimedRemoval : public Torvane::Engine::Behaviour {
public:
    float delay = 0.0f;  // seconds

    void Start() override;

private:
    Torvane::Engine::Routine RemoveLater();
};
