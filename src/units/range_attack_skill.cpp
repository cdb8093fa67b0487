/*
 * Turns one attack into a shot whose hit lands later. Execute has projectileConfig make a
 * projectile, records it with its victim in targetsCache and launches it; on arrival
 * OnTargetReached takes that record back and applies damage, critical hit and vampirism. The
 * record ties the two halves together, so a projectile without one deals nothing. Init has to come
 * first, since it fills the stats the hit is computed from.
 */
#include "units/range_attack_skill.h"

#include "data/effects_config.h"
#include "data/projectile_config.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "units/projectile.h"
#include "units/skill_support.h"
#include "units/unit.h"

namespace Torvane::Skills {

using Data::StatType;

namespace {
constexpr float kAimHeight = 2.0f;  // shots aim above the target's view point
constexpr std::size_t kExpectedInFlight = 8;
}  // namespace

void RangeAttackSkill::Init(Unit& owner) {
    Skill::Init(owner);
    damage = RequireStat(owner, StatType::Damage, "RangeAttackSkill");
    vampirism = OptionalStat(owner, StatType::Vampirism);
    critChance = OptionalStat(owner, StatType::CritChance);
    critDamageMultiplier = OptionalStat(owner, StatType::CritDamageMultiplier);
    EffectsConfig* effects = FindEffectsConfig();
    // Without an effects set the vampirism heal still works; only its visual is left out.
    vampirismEffectConfig = effects ? effects->Vampirism() : nullptr;
    if (!launchPoint)
        Engine::Debug::LogError("{}: RangeAttackSkill on '{}' has no launchPoint; shots start at the skill's object",
                                DescribeUnit(owner), gameObject().name);
    targetsCache.reserve(kExpectedInFlight);
    // Every shot's callback holds the skill's lifetime token: made now, not at the first shot.
    (void)LifetimeToken();
}

Engine::Transform& RangeAttackSkill::LaunchTransform() { return launchPoint ? *launchPoint : transform(); }

// Keeps at most one record per projectile, which TargetOf and TakeTarget rely on by stopping at
// the first match.
void RangeAttackSkill::RememberTarget(Projectiles::Projectile& projectile, IDamageable* victim) {
    for (auto& entry : targetsCache) {
        // A pooled projectile that never arrived comes back as a new shot.
        if (entry.first == &projectile) {
            entry.second = victim;
            return;
        }
    }
    targetsCache.emplace_back(&projectile, victim);
}

IDamageable* RangeAttackSkill::TargetOf(const Projectiles::Projectile& projectile) const {
    for (const auto& entry : targetsCache)
        if (entry.first == &projectile) return entry.second.Get();
    return nullptr;
}

IDamageable* RangeAttackSkill::TakeTarget(Projectiles::Projectile& projectile) {
    for (std::size_t i = 0; i < targetsCache.size(); ++i) {
        if (targetsCache[i].first != &projectile) continue;
        IDamageable* victim = targetsCache[i].second.Get();
        // The last record fills the gap, so order is not kept: taking A from A, B, C leaves C, B.
        // The victim is read beforehand because its slot is overwritten.
        if (i + 1 != targetsCache.size()) targetsCache[i] = targetsCache.back();
        targetsCache.pop_back();
        return victim;
    }
    return nullptr;
}

void RangeAttackSkill::Execute() {
    IDamageable* victim = target.Get();
    if (!victim || !unit) return;
    if (!projectileConfig) {
        Engine::Debug::LogError("{}: RangeAttackSkill on '{}' has no projectileConfig", DescribeUnit(*unit),
                                gameObject().name);
        return;
    }
    auto* projectile = projectileConfig->CreateAs<Projectiles::Projectile>();
    if (!projectile) return;
    // Recorded before the launch, so the callback finds its victim however soon it comes.
    RememberTarget(*projectile, victim);
    const Engine::Vector3 aim = victim->ViewTransform().position() + Engine::Vector3::up() * kAimHeight;
    // The callback is bound to a virtual method, so a derived skill's override receives the
    // arrival.
    projectile->Launch(LaunchTransform().position(), unit->Team(), aim,
                       Projectiles::Projectile::ReachCallback(this, &RangeAttackSkill::OnTargetReached));
}

void RangeAttackSkill::OnTargetReached(Projectiles::Projectile& projectile) {
    IDamageable* victim = TakeTarget(projectile);
    if (!victim || !unit) return;
    // Arrows stay stuck in what they hit.
    projectile.transform().SetParent(&victim->ViewTransform(), true);
    float dealt = damage.Value;
    // With damage 40, multiplier 2 and critChance 25, a draw of 25 or less makes the hit 80.
    if (critChance && PercentRoll(critChance->Value)) {
        if (!critDamageMultiplier) {
            Engine::Debug::LogError("{}: RangeAttackSkill rolled a critical hit but the unit has no stat "
                                    "CritDamageMultiplier; the hit is lost",
                                    DescribeUnit(*unit));
            return;
        }
        dealt *= critDamageMultiplier->Value;
    }
    // Read before the hit, so the victim is not touched again after TakeDamage.
    const TargetType hitType = victim->Type();
    victim->TakeDamage(dealt);
    ApplyVampirism(*unit, hitType, dealt, vampirism, vampirismEffectConfig);
}

}  // namespace Torvane::Skills
