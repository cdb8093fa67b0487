/*
 * Casts a one-time armour bonus at a point. TryCast makes an affector object there, fills in its
 * numbers and lets it choose the units; the units it returns then each get a shield effect. The
 * affector is the only part a cast cannot do without, so its checks come first and end the cast
 * before the cooldown starts. Problems with the flash or the shields do not stop the bonus.
 */
#include "player/defense_spell.h"

#include <vector>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/math/quaternion.h"
#include "engine/core/world.h"
#include "projectiles/defense_spell_effect.h"
#include "projectiles/radius_affector.h"
#include "projectiles/unit_defense_effect.h"
#include "units/i_damageable.h"
#include "data/stat_modifier.h"

namespace Torvane::Spells {

// The team argument is not read here. Both failures over the affector return before StartCooldown,
// so a failed cast leaves the spell ready.
bool DefenseSpell::TryCast(Engine::Vector3 targetPoint, Torvane::Team) {
    if (!ready) return false;
    if (!radiusAffectorTemplate) {
        Engine::Debug::LogError("DefenseSpell '{}': radiusAffectorTemplate is not set; nothing is cast",
                                gameObject().name);
        return false;
    }
    Engine::GameObject& affectorObject =
        Engine::World::Instantiate(*radiusAffectorTemplate, targetPoint, Engine::Quaternion::identity());
    auto* affector = affectorObject.GetComponent<Affectors::RadiusAffector>();
    if (!affector) {
        Engine::Debug::LogError("DefenseSpell '{}': radiusAffectorTemplate '{}' has no RadiusAffector; nothing is cast",
                                gameObject().name, radiusAffectorTemplate->name());
        // The object already stands in the world at this point, so it has to be removed again or
        // it would stay behind after the failed cast.
        Engine::World::Destroy(affectorObject);
        return false;
    }

    if (defenseSpellEffectTemplate) {
        Engine::GameObject& flashObject =
            Engine::World::Instantiate(*defenseSpellEffectTemplate, targetPoint, Engine::Quaternion::identity());
        if (auto* flash = flashObject.GetComponent<Effects::DefenseSpellEffect>()) {
            flash->SetDuration(kFlashDuration);
            flash->StartEffect();
        } else {
            Engine::Debug::LogError("DefenseSpell '{}': defenseSpellEffectTemplate '{}' has no DefenseSpellEffect",
                                    gameObject().name, defenseSpellEffectTemplate->name());
            Engine::World::Destroy(flashObject);
        }
    } else {
        Engine::Debug::LogError("DefenseSpell '{}': defenseSpellEffectTemplate is not set; no flash is shown",
                                gameObject().name);
    }

    // The affector's fields are filled in before Affect runs, since a fresh instance holds only
    // its template's values.
    affector->Radius = radius;
    affector->Duration = duration;
    // The spell's damage number is the armour bonus.
    affector->statModifier = StatModifier(Data::StatType::Armor, ModifierType::Increase, damage);
    const std::vector<IDamageable*> affected = affector->Affect();

    // Logged once for the whole cast, and only when somebody would have carried a shield; the loop
    // below then stops at its first unit.
    if (!unitDefensEffectConfig && !affected.empty())
        Engine::Debug::LogError("DefenseSpell '{}': unitDefensEffectConfig is not set; no shields are shown",
                                gameObject().name);
    for (IDamageable* unit : affected) {
        if (!unitDefensEffectConfig) break;
        auto* shield = unitDefensEffectConfig->CreateAs<Effects::UnitDefenseEffect>();
        if (!shield) continue;
        shield->target = Engine::Ref<IDamageable>(unit);
        shield->PauseParticles = false;
        shield->SetDuration(duration);
        shield->StartEffect();
    }
    // Reached with an empty list too: a cast that touches no unit still costs the cooldown.
    StartCooldown();
    return true;
}

}  // namespace Torvane::Spells
