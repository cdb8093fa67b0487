#pragma once

#include <vector>

namespace Torvane::Engine {
class ParticleSystem;
}

namespace Torvane {

/// Activates the system's object, rewinds it to time 0 and plays it. Null is skipped. Only
/// the system itself is played; child systems restart through their own playOnAwake when the
/// object wakes.
void PlayParticleSystem(Engine::ParticleSystem* system);
/// Deactivates the system's object and clears its particles. Null is skipped.
void StopParticleSystem(Engine::ParticleSystem* system);
void ToggleParticleSystems(const std::vector<Engine::ParticleSystem*>& systems, bool run);

}  // namespace Torvane
