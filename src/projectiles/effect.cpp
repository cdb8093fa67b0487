/*
 * Forwards to the shared particle playback helpers, either for the whole effects list or for one
 * given system.
 */
#include "projectiles/effect.h"

#include "units/particle_playback.h"

namespace Torvane {

void Effect::ToggleEffects(bool run) { ToggleParticleSystems(effects, run); }

void Effect::RunEffect(Engine::ParticleSystem* effect) { PlayParticleSystem(effect); }

void Effect::StopEffect(Engine::ParticleSystem* effect) { StopParticleSystem(effect); }

}  // namespace Torvane
