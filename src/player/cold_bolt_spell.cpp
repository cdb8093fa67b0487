/*
 * Finds the building nearest the point, spawns the effect from the template at its position, fills
 * in the spell's numbers and the target references, and runs it. The cooldown starts only after
 * that, so a cast that returns false does not start it.
 */
#include "player/cold_bolt_spell.h"

#include "buildings/building.h"
#include "buildings/castle.h"
#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/math/quaternion.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "projectiles/building_stop_affect.h"
#include "units/i_damageable.h"
#include "buildings/unit_manager.h"

namespace Torvane::Spells {

void ColdBoltSpell::Start() { Units(); }

bool ColdBoltSpell::TryCast(Engine::Vector3 targetPoint, Torvane::Team affectTeam) {
    if (!ready) return false;
    Play(AudioName::IceSound);
    teamCache = affectTeam;
    targetPointCache = targetPoint;
    UnitManager* units = Units();
    // The bolt always freezes the computer's side: the registry answers Team1's enemies.
    IDamageable* target = units ? units->GetClossestBuilding(targetPoint, radius, Torvane::Team::Team1) : nullptr;
    if (!target) return false;
    if (!coldTemplate) {
        Engine::Debug::LogError("ColdBoltSpell '{}': coldTemplate is not set; nothing is cast", gameObject().name);
        return false;
    }
    // The parent lookups below need a component. When the target is not one, the effect gets just
    // the damageable reference.
    auto* targetComponent = dynamic_cast<Engine::Component*>(target);
    Engine::GameObject& object = Engine::World::Instantiate(*coldTemplate, target->ViewTransform().position(),
                                                            Engine::Quaternion::identity());
    auto* cold = object.GetComponent<BuildingStopAffect>();
    if (!cold) {
        Engine::Debug::LogError("ColdBoltSpell '{}': coldTemplate '{}' has no BuildingStopAffect; nothing is cast",
                                gameObject().name, coldTemplate->name());
        // The instance is already in the world here, so it is removed again before the failure is
        // returned.
        Engine::World::Destroy(object);
        return false;
    }
    cold->Damage = damage;
    cold->DamageDelay = damageDelay;
    cold->Duration = duration;
    cold->BuildingDamageable = Engine::Ref<IDamageable>(target);
    if (targetComponent) {
        // The target may belong to a building or to a castle, so both are looked up.
        cold->Building = Engine::Ref<Torvane::Building>(targetComponent->GetComponentInParent<Torvane::Building>(true));
        cold->Castle = Engine::Ref<Torvane::Castle>(targetComponent->GetComponentInParent<Torvane::Castle>(true));
    }
    // Runs after the fields are filled, so the effect works with this spell's numbers and not the
    // template's.
    cold->Execute();
    StartCooldown();
    return true;
}

}  // namespace Torvane::Spells
