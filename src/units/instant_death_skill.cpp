#include "units/instant_death_skill.h"

#include "data/effects_config.h"
#include "engine/core/transform.h"
#include "units/visual_effect.h"
#include "units/skill_support.h"
#include "units/unit.h"

namespace Torvane::Skills {

void InstantDeathSkill::Init(Unit& owner) {
    Skill::Init(owner);
    chanceForKill = RequireStat(owner, Data::StatType::ChanceForInstantKill, "InstantDeathSkill");
    EffectsConfig* effects = FindEffectsConfig();
    deathEffectConfig = effects ? effects->InstantDeath() : nullptr;
}

void InstantDeathSkill::Execute() {
    IDamageable* victim = target.Get();
    if (!victim || !unit) return;
    if (!FractionRoll(chanceForKill.Value)) return;
    if (victim->Type() != TargetType::GroundUnit) return;
    // Take the place before the blow: the victim's view may be recycled when it dies.
    const Engine::Vector3 place = victim->ViewTransform().position();
    victim->TakeDamage(kKillingBlow);
    if (!deathEffectConfig) return;
    auto* effect = deathEffectConfig->CreateAs<VisualEffect>();
    if (!effect) return;
    // Not parented: the burst stays when the body is taken away.
    effect->transform().SetParent(nullptr, true);
    effect->transform().SetPosition(place);
    effect->StartEffect();
}

}  // namespace Torvane::Skills
