/*
 * Each income tick arrives as a BuildingEarnMoneyEvent, published by the castle's timer, and is
 * turned into one gold change for the side given by the object's layer. The amount is looked up at
 * the tick, so a level change counts from the next one.
 */
#include "buildings/building_income.h"

#include "buildings/building.h"
#include "buildings/i_gold_manager.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_earn_money_event.h"
#include "core/manager_lookup.h"
#include "engine/core/debug.h"

namespace Torvane {

namespace {

IGoldManager* BattleGoldManager() { return Core::FindManager<IGoldManager>(Core::StateRegistry()); }

}  // namespace

void BuildingIncome::Start() {
    if (!building) building = GetComponent<Torvane::Building>();
    if (!building) {
        Engine::Debug::LogError("BuildingIncome on \"{}\": no building on the object; it earns nothing", name());
        return;
    }
    Core::EventsBus::EventBusController::I().Bus().Subscribe<BuildingEarnMoneyEvent>(
        Engine::Delegate(this, &BuildingIncome::OnEarnMoney));
    subscribed = true;
}

// The flag skips the unsubscribe when Start found no building or never ran.
void BuildingIncome::OnDestroy() {
    if (!subscribed) return;
    Core::EventsBus::EventBusController::I().Bus().Unsubscribe<BuildingEarnMoneyEvent>(
        Engine::Delegate(this, &BuildingIncome::OnEarnMoney));
    subscribed = false;
}

void BuildingIncome::OnEarnMoney(const BuildingEarnMoneyEvent&) {
    const int layer = gameObject().layer();
    if (layer == static_cast<int>(Team::Team1)) building->ShowGoldIncome();
    IGoldManager* gold = building->GoldManager();
    // The building's own gold manager comes first; the battle registry is only the fallback.
    if (!gold) gold = BattleGoldManager();
    if (gold) gold->MakeGoldChange(building->CurrentLevelConfig().Config.GoldPerSecond, static_cast<Team>(layer));
}

}  // namespace Torvane
