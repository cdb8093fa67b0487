#include "units/projectile.h"

#include <stdexcept>
#include <utility>

#include "core/i_game_pause_state.h"
#include "core/pool.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "units/particle_playback.h"

namespace Torvane::Projectiles {

void Projectile::Pause() { paused = true; }

void Projectile::UnPause() { paused = false; }

void Projectile::Init(const ProjectileConfig& config) {
    speed = config.Speed();
    hitDistance = config.HitDistance();
    destroyDelay = config.DestroyDelay();
}

void Projectile::Launch(Engine::Vector3 point, Torvane::Team team, Engine::GameObject& followed,
                        ReachCallback callback) {
    BeginFlight(point, team, &followed, followed.transform().position(), std::move(callback));
    RunStartParticles();
}

void Projectile::Launch(Engine::Vector3 point, Torvane::Team team, Engine::Vector3 fixedPoint, ReachCallback callback) {
    BeginFlight(point, team, nullptr, fixedPoint, std::move(callback));
    RunStartParticles();
}

void Projectile::BeginFlight(Engine::Vector3 point, Torvane::Team team, Engine::GameObject* followed,
                             Engine::Vector3 fixedPoint, ReachCallback callback) {
    if (callback.IsMissing()) throw std::invalid_argument("Projectile::Launch: callback is missing");
    ownerTeam = team;
    targetReachCallback = std::move(callback);
    target = followed;
    // The object form keeps the target's position too, so a target that vanishes
    // leaves a sensible place to land instead of a point from an earlier launch.
    targetPoint = fixedPoint;
    detachPending = false;
    transform().SetParent(nullptr, true);
    transform().SetPosition(point);
    isMoving = true;
    // A projectile made during a pause has missed the controller's Pause call.
    if (const Core::IGamePauseState* controller = Core::IGamePauseState::Current())
        paused = controller->GamePaused();
}

Engine::GameObject* Projectile::Target() const {
    Engine::GameObject* followed = target.Get();
    return followed && followed->activeInHierarchy() ? followed : nullptr;
}

Engine::Vector3 Projectile::Destination() {
    if (Engine::GameObject* followed = Target()) {
        targetPoint = followed->transform().position();
        return targetPoint;
    }
    // Gone for good: a pooled unit that comes back is someone else's target.
    target.Reset();
    return targetPoint;
}

void Projectile::Update() {
    if (!isMoving || paused) return;
    transform().SetParent(nullptr, true);
    Engine::Vector3 destination = Destination();
    if (Engine::Vector3::Distance(transform().position(), destination) <= hitDistance) {
        isMoving = false;
        // Taken out first: OnHit may already put the projectile away, and the callback
        // may launch it again.
        ReachCallback callback = std::move(targetReachCallback);
        targetReachCallback = nullptr;
        OnHit();
        if (callback) callback(*this);
    }
    // An arrow is already back in the pool after its hit.
    if (gameObject().activeInHierarchy()) Move();
}

void Projectile::Move() {
    Engine::Vector3 destination = Destination();
    if (lookAtTarget) transform().LookAt(destination);
    transform().SetPosition(
        Engine::Vector3::MoveTowards(transform().position(), destination, speed * Engine::Time::deltaTime()));
}

void Projectile::OnHit() {
    if (Engine::GameObject* followed = Target()) transform().SetParent(&followed->transform(), true);
    RunHitParticles();
}

void Projectile::PutInPool() {
    if (inPool) return;
    inPool = true;
    Core::Pool::I().Put(this);
}

void Projectile::RunStartParticles() {
    ToggleEffects(hitEffects, false);
    ToggleEffects(runEffects, true);
}

void Projectile::RunHitParticles() {
    ToggleEffects(runEffects, false);
    ToggleEffects(hitEffects, true);
}

void Projectile::ToggleEffects(const std::vector<Engine::ParticleSystem*>& effects, bool run) {
    ToggleParticleSystems(effects, run);
}

void Projectile::RunEffect(Engine::ParticleSystem* effect) { PlayParticleSystem(effect); }

void Projectile::StopEffect(Engine::ParticleSystem* effect) { StopParticleSystem(effect); }

void Projectile::Destroy() {
    transform().SetPosition(Engine::Vector3::zero());
    gameObject().SetActive(false);
}

void Projectile::StartDelayedRemoval(bool detach) {
    // An inactive projectile is already back in the pool.
    if (gameObject().activeInHierarchy()) StartCoroutine(DelayedRemoval(detach));
}

Engine::Routine Projectile::DelayedRemoval(bool detach) {
    co_await Engine::WaitForSeconds(destroyDelay);
    if (detach) transform().SetParent(nullptr, true);
    Destroy();
}

void Projectile::OnEnable() {
    inPool = false;
    if (detachPending) {
        detachPending = false;
        transform().SetParent(nullptr, true);
    }
}

void Projectile::OnDisable() {
    if (gameObject().activeSelf()) {
        // Deactivated with its parent: stay inactive, so the parent's return does not
        // wake a projectile that is waiting in the pool.
        gameObject().SetActive(false);
        detachPending = true;
    }
    isMoving = false;
    targetReachCallback = nullptr;
    target.Reset();
    ToggleEffects(runEffects, false);
    ToggleEffects(hitEffects, false);
    PutInPool();
}

}  // namespace Torvane::Projectiles
