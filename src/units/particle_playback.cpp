/*
 * Starts and stops effects by tying each particle system's playback to the active state of its
 * object, singly or for a whole list.
 */
#include "units/particle_playback.h"

#include "engine/core/game_object.h"
#include "engine/animation/particle_system.h"

namespace Torvane {

void PlayParticleSystem(Engine::ParticleSystem* system) {
    if (!system) return;
    system->gameObject().SetActive(true);
    // Without children: the walk over a subtree allocates, and launches are frequent.
    system->Stop(false, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    system->Play(false);
}

void StopParticleSystem(Engine::ParticleSystem* system) {
    if (!system) return;
    // Cleared before the object goes inactive, so no old particles remain for its next activation.
    system->Stop(false, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    system->gameObject().SetActive(false);
}

// Null entries are passed over by the two helpers' own checks.
void ToggleParticleSystems(const std::vector<Engine::ParticleSystem*>& systems, bool run) {
    for (Engine::ParticleSystem* system : systems) {
        if (run)
            PlayParticleSystem(system);
        else
            StopParticleSystem(system);
    }
}

}  // namespace Torvane
