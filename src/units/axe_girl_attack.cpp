/*
 * Each throw moves a streak counter, fires a projectile that carries it, and speeds up the thrower
 * for the next throw. Execute runs at the throw and sets attackRate before the projectile is
 * launched; the projectile calls OnTargetReached when it arrives, and that lights the effects for
 * the value attackRate has at that moment. Effects and stat boosts build up over the streak, and
 * the first throw at another target clears both. Init has to run first, because it fetches the
 * boost amounts and darkens the effects.
 */
#include "units/axe_girl_attack.h"

#include <algorithm>

#include "data/projectile_config.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/animation/particle_system.h"
#include "engine/core/transform.h"
#include "units/axe_projectile.h"
#include "units/skill_support.h"
#include "units/unit.h"
#include "units/unit_stats.h"

namespace Torvane::Skills {

using Data::StatType;

namespace {

// Rewinding to 0 before Play makes an effect that is already running start over.
void StartParticles(Engine::ParticleSystem* effect) {
    if (!effect) return;
    effect->gameObject().SetActive(true);
    effect->SetTime(0.0f);
    effect->Play();
}

// Deactivating hides the effect, and Clear drops its live particles so that old ones do not show
// at the next start.
void StopParticles(Engine::ParticleSystem* effect) {
    if (!effect) return;
    effect->gameObject().SetActive(false);
    effect->Clear();
}

}  // namespace

void AxeGirlAttack::Init(Unit& owner) {
    RangeAttackSkill::Init(owner);
    StopAllEffects();
    attackDelayBoost = RequireStat(owner, StatType::AxeGirlAttackDelayBoost, "AxeGirlAttack");
    attackSpeedBoost = RequireStat(owner, StatType::AxeGirldAttackSpeedBoost, "AxeGirlAttack");
    // A short list is only reported, because OnTargetReached limits its loop to the entries that
    // exist.
    if (handEffects.size() < static_cast<std::size_t>(kHandEffectsNeeded))
        Engine::Debug::LogError("{}: AxeGirlAttack on '{}' has {} handEffects, {} needed; the missing ones stay dark",
                                DescribeUnit(owner), gameObject().name, handEffects.size(), kHandEffectsNeeded);
}

void AxeGirlAttack::StopAllEffects() {
    for (Engine::ParticleSystem* effect : handEffects) StopParticles(effect);
    StopParticles(auraLvl2Effect);
    StopParticles(auraLvl3Effect);
}

void AxeGirlAttack::Execute() {
    IDamageable* victim = target.Get();
    if (!victim || !unit) return;
    // victim is not null here, so an empty lastTarget counts as a new target. With maxAttackRate
    // 3, four throws at one target give the rates 1, 2, 3, 3.
    if (lastTarget.Get() == victim) {
        attackRate = std::min(maxAttackRate, attackRate + 1);
    } else {
        StopAllEffects();
        attackRate = 1;
        lastTarget = victim;
        // Also drops every modifier record of the unit: those modifiers stay for good.
        unit->Stats().ResetStat(StatType::AttackSpeed);
        unit->Stats().ResetStat(StatType::AttackDelay);
    }

    if (!projectileConfig) {
        Engine::Debug::LogError("{}: AxeGirlAttack on '{}' has no projectileConfig", DescribeUnit(*unit),
                                gameObject().name);
        return;
    }
    auto* projectile = projectileConfig->CreateAs<Projectiles::Projectile>();
    if (!projectile) return;
    // The rate must be set before Launch, which picks the flight effects from it. A projectile of
    // another class flies without a rate.
    if (auto* axe = dynamic_cast<Projectiles::AxeProjectile*>(projectile)) axe->SetRate(attackRate);
    RememberTarget(*projectile, victim);
    projectile->Launch(LaunchTransform().position(), unit->Team(), victim->ViewTransform().gameObject(),
                       Projectiles::Projectile::ReachCallback(this, &RangeAttackSkill::OnTargetReached));

    // With maxAttackRate 3 the throws at rates 1 and 2 each add one boost and the third adds none,
    // so a streak gains two steps at most. The reset above comes first, so a new target's first
    // throw still leaves its own step in place.
    if (attackRate < maxAttackRate) {
        unit->Stats().AddStatValue(StatType::AttackDelay, -attackDelayBoost.Value);
        unit->Stats().AddStatValue(StatType::AttackSpeed, attackSpeedBoost.Value);
    }
}

void AxeGirlAttack::OnTargetReached(Projectiles::Projectile& projectile) {
    RangeAttackSkill::OnTargetReached(projectile);
    int handsLit = 0;
    // Nothing is switched off here, so the effects add up: 3 hand effects at rate 1, 5 at rate 2,
    // 7 at rate 3, with both auras still on from the earlier hits. Any other rate starts nothing
    // new.
    switch (attackRate) {
        case 1:
            StartParticles(auraLvl2Effect);
            handsLit = 3;
            break;
        case 2:
            StartParticles(auraLvl3Effect);
            handsLit = 5;
            break;
        case 3:
            handsLit = 7;
            break;
        default:
            break;
    }
    const std::size_t lit = std::min(handEffects.size(), static_cast<std::size_t>(handsLit));
    for (std::size_t i = 0; i < lit; ++i) StartParticles(handEffects[i]);
}

}  // namespace Torvane::Skills
