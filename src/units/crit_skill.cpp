/*
 * A successful roll deals a second, separate hit worth only the critical surplus, then attaches a
 * flash to the weapon. With Damage 20 and a multiplier of 1.5 the extra hit is 20 x 1.5 - 20 = 10.
 * A DamageableUnit treats it as a hit of its own, with its own armour step and evasion roll.
 */
#include "units/crit_skill.h"

#include "data/effects_config.h"
#include "engine/core/transform.h"
#include "units/visual_effect.h"
#include "units/skill_support.h"
#include "units/unit.h"

namespace Torvane::Skills {

using Data::StatType;

void CritSkill::Init(Unit& owner) {
    Skill::Init(owner);
    chanceForCrit = RequireStat(owner, StatType::CritChance, "CritSkill");
    critDamageMultiplier = RequireStat(owner, StatType::CritDamageMultiplier, "CritSkill");
    damage = RequireStat(owner, StatType::Damage, "CritSkill");
    EffectsConfig* effects = FindEffectsConfig();
    // The effect is optional, unlike the three stats: without it the crit still does its damage
    // and just shows no flash.
    critEffectConfig = effects ? effects->ReaperCrit() : nullptr;
}

void CritSkill::Execute() {
    IDamageable* victim = target.Get();
    if (!victim || !unit) return;
    if (!FractionRoll(chanceForCrit.Value)) return;
    // The ordinary hit lands through the attack itself; only the surplus is added here.
    victim->TakeDamage(damage.Value * critDamageMultiplier.Value - damage.Value);
    if (!critEffectConfig) return;
    auto* effect = critEffectConfig->CreateAs<VisualEffect>();
    if (!effect) return;
    // A unit without a weapon transform flashes at its own origin.
    Engine::Transform* weapon = unit->WeaponTransform() ? unit->WeaponTransform() : &unit->transform();
    // Parenting makes the flash follow the weapon's swing; zeroing the local position and rotation
    // then puts it exactly on the weapon.
    effect->transform().SetParent(weapon, false);
    effect->transform().SetLocalPosition(Engine::Vector3::zero());
    effect->transform().SetLocalRotation(Engine::Quaternion::identity());
    effect->StartEffect();
}

}  // namespace Torvane::Skills
