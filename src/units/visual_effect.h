#pragma once

#include <vector>

#include "data/effect_config.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "units/i_damageable.h"

namespace Torvane::Engine {
class ParticleSystem;
}

namespace Torvane {

/// A short-lived, pooled particle object that marks what happened. The creator places it,
/// may set target, duration and PauseParticles, then calls StartEffect; it ends after its
/// duration or when its target dies, and goes back to the pool exactly once per end.
/// Deactivated by anything else (its parent unit going back to the pool, a scene change),
/// it stops its routines and ends too.
class VisualEffect : public Engine::Behaviour, public IConfigurableEffect {
public:
    bool PauseParticles = false;
    float ParticlePauseDelay = 0.0f;
    Engine::Ref<IDamageable> target;                     // the unit or building it belongs to
    Engine::ParticleSystem* particleSystem = nullptr;    // editor; may be absent
    std::vector<Engine::ParticleSystem*> particleSystems;  // editor

    void Init(const EffectConfig& config) override;
    /// Starts the duration timer, the particles, the particle pause and the watch on the
    /// target; a second call starts them over.
    void StartEffect();
    void StopEffect();
    virtual void OnEnd() = 0;

    void RunParticles(Engine::ParticleSystem* system);
    void StopParticles(Engine::ParticleSystem* system);
    /// Plays every particle system again (after a pause).
    void ContinueParticles();

    float Duration() const { return duration; }
    void SetDuration(float seconds) { duration = seconds; }
    const EffectConfig* Config() const { return config; }
    /// The target's view object is inactive, or the target is no longer alive; an empty or
    /// destroyed target counts as killed.
    bool TargetIsKilled() const;
    bool IsInPool() const { return pooled; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Deactivates the object, detaches it from its parent and files it in the pool under its
    /// concrete class. Repeats before the next activation are ignored.
    void ReturnToPool();

    const EffectConfig* config = nullptr;  // assets live for the whole run
    float duration = 0.0f;

private:
    void End();
    Engine::Routine DurationTimer();
    Engine::Routine PauseParticlesLater();
    Engine::Routine WatchTarget();

    bool pooled = false;
    bool ended = false;      // this run's OnEnd has been called by a timer or the watch
    bool disabling = false;  // inside OnDisable: the hierarchy must not change now
    // Put away while a child of something being deactivated: leave that parent when next used.
    bool detachPending = false;
};

}  // namespace Torvane
