#pragma once

#include <vector>

#include "core/i_pauseble.h"
#include "data/projectile_config.h"
#include "engine/core/behaviour.h"
#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"
#include "data/team.h"

namespace Torvane::Engine {
class GameObject;
class ParticleSystem;
}  // namespace Torvane::Engine

namespace Torvane::Projectiles {

/// The visible part of a ranged attack. It flies from the launch point to a fixed point or
/// after a moving object, and on arrival plays its hit effects and calls the launcher back
/// exactly once; the launcher deals the damage. Pooled: deactivated, it goes back itself.
///
/// A followed object counts as gone once it is destroyed or inactive (pooled units are
/// deactivated, not destroyed). The projectile then flies on to the followed object's last
/// seen position and no longer follows it, even when the pooled object comes back to life.
/// Effects must sit on child objects: starting and stopping one toggles its object.
class Projectile : public Engine::Behaviour, public Core::IPauseble, public IConfigurableProjectile {
public:
    using ReachCallback = Engine::Delegate<void(Projectile&)>;

    // Editor fields.
    std::vector<Engine::ParticleSystem*> runEffects;  // played in flight
    std::vector<Engine::ParticleSystem*> hitEffects;  // played on arrival
    bool lookAtTarget = false;

    void Pause() override;
    void UnPause() override;
    /// Follows `target` (the object's current position each frame). Throws
    /// std::invalid_argument when `callback` is missing.
    virtual void Launch(Engine::Vector3 point, Torvane::Team ownerTeam, Engine::GameObject& target, ReachCallback callback);
    /// Flies to a fixed point. Throws std::invalid_argument when `callback` is missing.
    virtual void Launch(Engine::Vector3 point, Torvane::Team ownerTeam, Engine::Vector3 targetPoint, ReachCallback callback);
    virtual void OnHit();
    virtual void Move();

    void Init(const ProjectileConfig& config) override;
    /// Files the projectile under its concrete class; a second put before it is taken out
    /// again is ignored.
    void PutInPool();
    /// Stops the hit effects and starts the run effects.
    void RunStartParticles();
    /// Stops the run effects and starts the hit effects.
    void RunHitParticles();
    void ToggleEffects(const std::vector<Engine::ParticleSystem*>& effects, bool run);
    void RunEffect(Engine::ParticleSystem* effect);
    void StopEffect(Engine::ParticleSystem* effect);
    /// To the world origin and deactivated (which puts it into the pool).
    void Destroy();

    Torvane::Team OwnerTeam() const { return ownerTeam; }
    bool IsMoving() const { return isMoving; }
    bool IsPaused() const { return paused; }
    float Speed() const { return speed; }
    float HitDistance() const { return hitDistance; }
    float DestroyDelay() const { return destroyDelay; }
    /// The followed object while it still counts as there, else null.
    Engine::GameObject* Target() const;
    Engine::Vector3 TargetPoint() const { return targetPoint; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

protected:
    /// The launch without effect handling: owner, callback, destination, placement, moving.
    void BeginFlight(Engine::Vector3 point, Torvane::Team team, Engine::GameObject* followed,
                     Engine::Vector3 fixedPoint, ReachCallback callback);
    /// The followed object's position while it is there (remembered), else targetPoint.
    Engine::Vector3 Destination();
    /// After destroyDelay seconds of scaled time: detach (when asked) and Destroy().
    void StartDelayedRemoval(bool detach);
    Engine::Routine DelayedRemoval(bool detach);

    float speed = 0.0f;
    float hitDistance = 0.0f;
    float destroyDelay = 0.0f;
    ReachCallback targetReachCallback;
    Engine::Ref<Engine::GameObject> target;
    Engine::Vector3 targetPoint;
    Torvane::Team ownerTeam = Torvane::Team::Team1;
    bool isMoving = false;
    bool paused = false;

private:
    bool inPool = false;
    // Deactivated with a parent (a pooled unit it stuck in): leave that parent when it is
    // next activated, since the hierarchy cannot change during the deactivation walk.
    bool detachPending = false;
};

}  // namespace Torvane::Projectiles
