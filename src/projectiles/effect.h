#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace Torvane::Engine {
class ParticleSystem;
}

namespace Torvane {

/// A plain set of particle systems switched on and off together.
class Effect : public Engine::Behaviour {
public:
    std::vector<Engine::ParticleSystem*> effects;  // editor

    /// Runs (activates, rewinds, plays) or stops (deactivates, clears) every system.
    void ToggleEffects(bool run);
    void RunEffect(Engine::ParticleSystem* effect);
    void StopEffect(Engine::ParticleSystem* effect);
};

}  // namespace Torvane
