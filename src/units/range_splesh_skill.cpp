/*
 * Adds an area hit to the ranged attack. Execute rolls once, picks the projectile and leaves the
 * shot to the base class; on arrival the base deals the direct hit, then the splash goes to units
 * around the current target if the stored roll allows it. The base Init must run first, as it
 * supplies the owner and the damage used here.
 */
#include "units/range_splesh_skill.h"

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "units/i_unit_registry.h"
#include "units/skill_support.h"
#include "units/unit.h"

namespace Torvane {

using Data::StatType;

void RangeSpleshSkill::Init(Unit& owner) {
    RangeAttackSkill::Init(owner);
    spleshDamagePercent = Skills::RequireStat(owner, StatType::SpleshDamage, "RangeSpleshSkill");
    spleshRadius = Skills::RequireStat(owner, StatType::SpleshRadius, "RangeSpleshSkill");
    spleshChance = Skills::RequireStat(owner, StatType::SpleshChance, "RangeSpleshSkill");
    inRadius.reserve(Skills::QueryRoomFor(spleshRadius.Value));
    unitManager = Skills::FindUnitManager();
    if (!unitManager)
        Engine::Debug::LogError("{}: RangeSpleshSkill finds no UnitManager in the match's registry",
                                Skills::DescribeUnit(owner));
}

void RangeSpleshSkill::Execute() {
    IDamageable* victim = target.Get();
    if (!victim) return;
    chance = Engine::Random::value();
    const TargetType type = victim->Type();
    const bool structure = type == TargetType::Building || type == TargetType::Castle;
    // Must be set before the base Execute, which fires whatever projectileConfig holds. With
    // SpleshChance 0.3, a roll of 0.2 picks the splash projectile and 0.5 the normal one.
    projectileConfig = (chance > spleshChance.Value || structure) ? normalProjectile : spleshProjectile;
    RangeAttackSkill::Execute();
}

void RangeSpleshSkill::OnTargetReached(Projectiles::Projectile& projectile) {
    // Known before the base forgets it: the primary target never takes the splash as well.
    IDamageable* primary = TargetOf(projectile);
    RangeAttackSkill::OnTargetReached(projectile);
    if (chance > spleshChance.Value) return;
    // The centre is the latest attack's target, also for a shot fired before it.
    IDamageable* centre = target.Get();
    IUnitRegistry* registry = unitManager.Get();
    if (!centre || !unit || !registry) return;
    registry->GetUnitsInRadius(centre->ViewTransform().position(), spleshRadius.Value, unit->Team(), false, inRadius);
    // Taken from the plain damage, without a critical hit: a share of 0.5 of 40 gives 20.
    const float splash = spleshDamagePercent.Value * damage.Value;
    for (IDamageable* each : inRadius)
        if (each != centre && each != primary) each->TakeDamage(splash);
}

}  // namespace Torvane
