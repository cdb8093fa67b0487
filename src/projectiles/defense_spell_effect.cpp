/*
 * Destroys the effect's whole object as soon as the effect ends.
 */
#include "projectiles/defense_spell_effect.h"

#include "engine/core/world.h"

namespace Torvane::Effects {

void DefenseSpellEffect::OnEnd() { Engine::World::Destroy(gameObject()); }

}  // namespace Torvane::Effects
