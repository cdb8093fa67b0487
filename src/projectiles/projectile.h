#pragma once

#include <vector>

#include "core/i_pauseble.h"
#include "data/projectile_config.h"
#include "engine/behaviour.h"
#include "engine/delegate.h"
#include "engine/ref.h"
#include "engine/vector3.h"
#include "units/team.h"

namespace Torvane::Engine {
class GameObject;
class ParticleSystem;
}  // namespace Torvane::Engine

namespace Torvane::Projectiles {

/// The visible part of a ranged attack. It flies from the launch point to a fixed point or
/// after a moving object, and on arrival plays its hit effects and calls the launcher back
/// exactly once; the launcher deals the damage. Pooled: deactivated, it goes back itself.
class Projectile : public Engine::Behaviour, public Core::IPauseble, public IConfigurableProjectile {
public:
    using ReachCallback = Engine::Delegate<void(Projectile&)>;

    // Editor fields.
    std::vector<Engine::ParticleSystem*> runEffects;  // played in flight
    std::vector<Engine::ParticleSystem*> hitEffects;  // played on arrival
    bool lookAtTarget = false;

    void Pause() override;
    void UnPause() override;
    /// Follows `target` (the object's current position each frame).
    virtual void Launch(Engine::Vector3 point, Torvane::Team ownerTeam, Engine::GameObject& target, ReachCallback callback);
    /// Flies to a fixed point.
    virtual void Launch(Engine::Vector3 point, Torvane::Team ownerTeam, Engine::Vector3 targetPoint, ReachCallback callback);
    virtual void OnHit();
    virtual void Move();

    void Init(const ProjectileConfig& config) override;
    void PutInPool();
    /// To the world origin and deactivated (which puts it into the pool).
    void Destroy();

    Torvane::Team OwnerTeam() const { return ownerTeam; }
    bool IsMoving() const { return isMoving; }
    float Speed() const { return speed; }
    float HitDistance() const { return hitDistance; }
    float DestroyDelay() const { return destroyDelay; }

protected:
    float speed = 0.0f;
    float hitDistance = 0.0f;
    float destroyDelay = 0.0f;
    Torvane::Team ownerTeam = Torvane::Team::Team1;
    bool isMoving = false;
    bool paused = false;
};

}  // namespace Torvane::Projectiles
