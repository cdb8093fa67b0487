/*
 * Sums the damage that units report through one shared event, subscribed to between Init and
 * DeInit.
 */
#include "match/damage_dealed_objective.h"

#include "units/unit_stats.h"

namespace Torvane {

DamageDealedObjective::~DamageDealedObjective() { DeInit(); }

void DamageDealedObjective::Init() {
    if (inited) return;
    inited = true;
    UnitStats::OnDamage().Subscribe(Engine::Delegate(this, &DamageDealedObjective::OnDamage));
}

void DamageDealedObjective::DeInit() {
    if (!inited) return;
    inited = false;
    UnitStats::OnDamage().Unsubscribe(Engine::Delegate(this, &DamageDealedObjective::OnDamage));
}

void DamageDealedObjective::OnDamage(float damage) {
    currentDamage += damage;
    // Reaching the target exactly counts: with a target of 100, reports of 60 and 40 achieve it.
    if (currentDamage >= targetDamage) SetAchieved();
}

}  // namespace Torvane
