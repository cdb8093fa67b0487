/*
 * Plays an effect's particle systems and ends the run when the duration passes or the target is
 * gone. StartEffect launches both waits as coroutines, and `ended` lets only the first of them
 * reach OnEnd through End. ReturnToPool deactivates, detaches and pools the object; inside
 * OnDisable the detaching is put off until the next OnEnable or StartEffect.
 */
#include "units/visual_effect.h"

#include "core/pool.h"
#include "engine/core/game_object.h"
#include "engine/animation/particle_system.h"
#include "engine/core/transform.h"
#include "units/particle_playback.h"

namespace Torvane {

void VisualEffect::Init(const EffectConfig& effectConfig) {
    config = &effectConfig;
    duration = effectConfig.Duration();
}

void VisualEffect::StartEffect() {
    if (detachPending && !gameObject().activeInHierarchy()) {
        // Still under the inactive object it was put away with.
        detachPending = false;
        // The flag is cleared first because leaving an inactive parent can activate the object and
        // run OnEnable, which tests the same flag.
        transform().SetParent(nullptr, true);
    }
    // Timers of an earlier run would otherwise end this one early.
    StopAllCoroutines();
    ended = false;
    StartCoroutine(DurationTimer());
    RunParticles(particleSystem);
    for (Engine::ParticleSystem* system : particleSystems) RunParticles(system);
    if (PauseParticles) StartCoroutine(PauseParticlesLater());
    // Without a target no watch is started, since TargetIsKilled counts a missing target as killed
    // and would end the effect.
    if (target) StartCoroutine(WatchTarget());
}

void VisualEffect::StopEffect() {
    StopParticles(particleSystem);
    for (Engine::ParticleSystem* system : particleSystems) StopParticles(system);
}

void VisualEffect::RunParticles(Engine::ParticleSystem* system) { PlayParticleSystem(system); }

void VisualEffect::StopParticles(Engine::ParticleSystem* system) { StopParticleSystem(system); }

void VisualEffect::ContinueParticles() {
    if (particleSystem) particleSystem->Play(false);
    for (Engine::ParticleSystem* system : particleSystems)
        if (system) system->Play(false);
}

bool VisualEffect::TargetIsKilled() const {
    IDamageable* damageable = target.Get();
    if (!damageable) return true;
    if (!damageable->ViewTransform().gameObject().activeInHierarchy()) return true;
    return !damageable->Alive();
}

void VisualEffect::End() {
    if (ended) return;
    ended = true;
    OnEnd();
}

Engine::Routine VisualEffect::DurationTimer() {
    co_await Engine::WaitForSeconds(duration);
    StopEffect();
    End();
}

Engine::Routine VisualEffect::PauseParticlesLater() {
    co_await Engine::WaitForSeconds(ParticlePauseDelay);
    if (particleSystem) particleSystem->Pause(false);
    for (Engine::ParticleSystem* system : particleSystems)
        if (system) system->Pause(false);
}

Engine::Routine VisualEffect::WatchTarget() {
    co_await Engine::WaitUntil([this] { return TargetIsKilled(); });
    End();
}

void VisualEffect::ReturnToPool() {
    if (pooled) return;
    // Set before the deactivation so that OnDisable, when SetActive triggers it, returns at once
    // instead of ending the effect again.
    pooled = true;
    if (disabling) {
        detachPending = true;
        // Deactivated through a parent: stay inactive when that parent comes back.
        if (gameObject().activeSelf()) gameObject().SetActive(false);
    } else {
        gameObject().SetActive(false);
        transform().SetParent(nullptr, true);
    }
    Core::Pool::I().Put(this);
}

void VisualEffect::OnEnable() {
    pooled = false;
    ended = false;
    if (detachPending) {
        detachPending = false;
        transform().SetParent(nullptr, true);
    }
}

void VisualEffect::OnDisable() {
    if (pooled) return;
    // Tells ReturnToPool, if OnEnd leads there, that a deactivation is under way and the parent
    // must not be changed yet.
    disabling = true;
    StopEffect();
    OnEnd();
    disabling = false;
}

}  // namespace Torvane
