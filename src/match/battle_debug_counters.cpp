/*
 * Registers five named readers while the component is enabled and removes them by the same names
 * when it is disabled. Four of them call a count on the unit manager, which is looked up on demand
 * and then kept; the projectile reader searches the world at each read.
 */
#include "match/battle_debug_counters.h"

#include "buildings/unit_manager.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "engine/core/debug_counters.h"
#include "engine/core/world.h"
#include "units/projectile.h"

namespace Torvane {

UnitManager* BattleDebugCounters::Registry() {
    // A failed lookup is not remembered: the next read tries again, so counters enabled before the
    // manager is registered begin to work once it is.
    if (!unitManager)
        if (auto* states = Core::State::AppStateController::I(); states && states->CurrentState())
            unitManager = states->CurrentState()->GetManagerHolder().GetManager<UnitManager>();
    return unitManager.Get();
}

int BattleDebugCounters::ProjectilesInFlight() {
    int flying = 0;
    for (const Projectiles::Projectile* projectile : Engine::World::FindObjectsOfType<Projectiles::Projectile>(false))
        flying += projectile->IsMoving() ? 1 : 0;
    return flying;
}

void BattleDebugCounters::OnEnable() {
    using Engine::DebugCounters;
    // The unit and building readers capture this, so they are registered along with a weak token
    // tied to the component's lifetime.
    const std::weak_ptr<void> owner = LifetimeToken();
    // Builds a reader from a pointer to one of the manager's count methods, so four figures share
    // one null check; with no manager the reader gives 0.
    auto count = [this](int (UnitManager::*figure)() const) -> DebugCounters::Reader {
        return [this, figure]() -> std::int64_t {
            const UnitManager* units = Registry();
            return units ? (units->*figure)() : 0;
        };
    };
    DebugCounters::Add(kUnits1, count(&UnitManager::WestUnitsCount), owner);
    DebugCounters::Add(kUnits2, count(&UnitManager::EastUnitsCount), owner);
    DebugCounters::Add(kBuildings1, count(&UnitManager::WestBuildingsCount), owner);
    DebugCounters::Add(kBuildings2, count(&UnitManager::EastBuildingsCount), owner);
    DebugCounters::Add(kProjectiles, [] { return static_cast<std::int64_t>(ProjectilesInFlight()); }, owner);
}

void BattleDebugCounters::OnDisable() {
    for (const char* name : {kUnits1, kUnits2, kBuildings1, kBuildings2, kProjectiles})
        Engine::DebugCounters::Remove(name);
}

}  // namespace Torvane
