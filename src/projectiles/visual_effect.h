#pragma once

#include <vector>

#include "data/effect_config.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "units/i_damageable.h"

namespace Torvane::Engine {
class ParticleSystem;
}

namespace Torvane {

/// A short-lived, pooled particle object that marks what happened. The creator places it,
/// may set target, duration and PauseParticles, then calls StartEffect; it ends after its
/// duration or when its target dies, and goes back to the pool exactly once per end.
class VisualEffect : public Engine::Behaviour, public IConfigurableEffect {
public:
    bool PauseParticles = false;
    float ParticlePauseDelay = 0.0f;
    Engine::Ref<IDamageable> target;                     // the unit or building it belongs to
    Engine::ParticleSystem* particleSystem = nullptr;    // editor; may be absent
    std::vector<Engine::ParticleSystem*> particleSystems;  // editor

    void Init(const EffectConfig& config) override;
    void StartEffect();
    void StopEffect();
    virtual void OnEnd() = 0;

    float Duration() const { return duration; }
    void SetDuration(float seconds) { duration = seconds; }
    const EffectConfig* Config() const { return config; }
    bool TargetIsKilled() const;

protected:
    const EffectConfig* config = nullptr;  // assets live for the whole run
    float duration = 0.0f;
};

}  // namespace Torvane
