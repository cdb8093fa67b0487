/*
 * Spawns the area affector at the offset point, hands it the side, radius, damage and timing, and
 * then starts the cooldown. Readiness, template and component are checked in that order, and the
 * first check that fails returns false with no cooldown started.
 */
#include "player/coruption_spell.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/math/quaternion.h"
#include "engine/core/world.h"
#include "projectiles/periodic_area_affector.h"

namespace Torvane::Spells {

bool CoruptionSpell::TryCast(Engine::Vector3 targetPoint, Torvane::Team affectTeam) {
    if (!ready) return false;
    if (!periodicAreaAffector) {
        Engine::Debug::LogError("CoruptionSpell '{}': periodicAreaAffector is not set; nothing is cast",
                                gameObject().name);
        return false;
    }
    Engine::GameObject& object =
        Engine::World::Instantiate(*periodicAreaAffector, targetPoint + startOffset, Engine::Quaternion::identity());
    auto* area = object.GetComponent<Affectors::PeriodicAreaAffector>();
    if (!area) {
        Engine::Debug::LogError("CoruptionSpell '{}': periodicAreaAffector '{}' has no PeriodicAreaAffector; nothing "
                                "is cast",
                                gameObject().name, periodicAreaAffector->name());
        // Without the component the spawned copy would stay in the world unconfigured, so it is
        // removed before returning.
        Engine::World::Destroy(object);
        return false;
    }
    area->AffectTeam = affectTeam;
    // The cloud's own modifiers go on the side it damages.
    area->TargetTeam = affectTeam;
    // From here the spell's own settings replace whatever the template carries.
    area->Radius = radius;
    area->Damage = damage;
    area->SetDuration(duration);
    area->AffectDelay = damageDelay;
    StartCooldown();
    return true;
}

}  // namespace Torvane::Spells
