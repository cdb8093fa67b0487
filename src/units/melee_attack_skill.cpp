#include "units/melee_attack_skill.h"

#include "data/effects_config.h"
#include "units/skill_support.h"
#include "units/unit.h"

namespace Torvane::Skills {

using Data::StatType;

void MeleeAttackSkill::Init(Unit& owner) {
    Skill::Init(owner);
    damage = RequireStat(owner, StatType::Damage, "MeleeAttackSkill");
    vampirism = OptionalStat(owner, StatType::Vampirism);
    EffectsConfig* effects = FindEffectsConfig();
    vampirismEffectConfig = effects ? effects->Vampirism() : nullptr;
}

void MeleeAttackSkill::Execute() {
    IDamageable* victim = target.Get();
    if (!victim || !unit) return;
    // Read before the hit: the blow may kill and recycle the target. A corpse gives nothing.
    const TargetType hitType = victim->Type();
    const bool feeds = victim->Alive();
    victim->TakeDamage(damage.Value);
    if (feeds) ApplyVampirism(*unit, hitType, damage.Value, vampirism, vampirismEffectConfig);
}

}  // namespace Torvane::Skills
