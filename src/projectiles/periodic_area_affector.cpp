#include "projectiles/periodic_area_affector.h"

#include "core/manager_lookup.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "units/i_damageable.h"
#include "buildings/unit_manager.h"

namespace Torvane::Affectors {

namespace {

// The registry answers the enemies of the side it is asked for.
bool OtherSide(Torvane::Team team, Torvane::Team& other) {
    if (team == Torvane::Team::Team1) other = Torvane::Team::Team2;
    else if (team == Torvane::Team::Team2) other = Torvane::Team::Team1;
    else return false;
    return true;
}

}  // namespace

void PeriodicAreaAffector::Start() {
    AreaAffector::Start();
    unitManager = Core::FindManager<UnitManager>(Core::StateRegistry());
    if (!unitManager)
        Engine::Debug::LogError("PeriodicAreaAffector '{}': the match has no UnitManager", gameObject().name);
    StartCoroutine(DamageRoutine());
}

Engine::Routine PeriodicAreaAffector::DamageRoutine() {
    co_await WaitGameSeconds(initialDamageDelay);
    while (true) {
        DealDamage();
        co_await WaitGameSeconds(AffectDelay);
    }
}

void PeriodicAreaAffector::DealDamage() {
    ++ticks;
    UnitManager* manager = unitManager.Get();
    Torvane::Team asking;
    if (!manager || !OtherSide(AffectTeam, asking)) return;
    if (!manager->GetUnitsInRadius(transform().position(), Radius, asking, false, inRadius)) return;
    // A unit that dies of this tick stays a valid object until the end of the frame.
    for (IDamageable* target : inRadius) target->TakeDamage(Damage);
}

}  // namespace Torvane::Affectors
