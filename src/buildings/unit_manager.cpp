/*
 * Lists the units and buildings of both sides and answers who stands near a point. West lists hold
 * Team1 and east lists Team2. Bus events fill and empty them: spawned units, placed buildings and
 * built castles are added, dead units and destroyed buildings removed. Each search takes the
 * asking team, picks the opposing list and goes through its grid, which Current rebuilds when the
 * list or the frame has changed. Awake opens the subscriptions and OnDestroy closes them.
 */
#include "buildings/unit_manager.h"

#include <algorithm>

#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "buildings/castle.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_destroyed_event.h"
#include "core/events_bus/events/building_placed_event.h"
#include "core/events_bus/events/castle_build_event.h"
#include "core/events_bus/events/unit_died_event.h"
#include "core/events_bus/events/unit_spawned_event.h"
#include "core/state/app_state_controller.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "units/unit.h"

namespace Torvane {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::BuildingPlacedEvent;
using Core::EventsBus::Events::CastleBuildEvent;
using Core::EventsBus::Events::UnitSpawnedEvent;

// The grid answers with indices into entries, so it has to be rebuilt after an Add or Remove, or
// an index could name the wrong entry. It is also rebuilt on the first search of each frame. Ten
// searches in frame 50 cost one Rebuild; an Add in between costs one more.
const UnitGrid& UnitManager::IndexedList::Current() {
    const int frame = Engine::Time::frameCount();
    if (dirty || builtFrame != frame) {
        grid.Rebuild(entries);
        builtFrame = frame;
        dirty = false;
    }
    return grid;
}

void UnitManager::IndexedList::Add(IDamageable& entry) {
    entries.emplace_back(&entry);
    dirty = true;
}

// Matches by the object's address, so the object must still be reachable through its Ref. An
// unknown entry is ignored, and only the first match goes.
void UnitManager::IndexedList::Remove(IDamageable& entry) {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const Engine::Ref<IDamageable>& held) { return held.Get() == &entry; });
    if (it == entries.end()) return;
    entries.erase(it);
    dirty = true;
}

// A team other than Team1 and Team2 has no enemies here and gets null. The queries are const yet
// may rebuild the grid, so the list comes back non-const.
UnitManager::IndexedList* UnitManager::EnemyUnits(Torvane::Team team) const {
    if (team == Torvane::Team::Team1) return &eastUnits;
    if (team == Torvane::Team::Team2) return &westUnits;
    return nullptr;
}

UnitManager::IndexedList* UnitManager::EnemyBuildings(Torvane::Team team) const {
    if (team == Torvane::Team::Team1) return &eastBuildings;
    if (team == Torvane::Team::Team2) return &westBuildings;
    return nullptr;
}

// Unlike EnemyUnits, this has no null case: everything that is not Team1 goes to the east list.
UnitManager::IndexedList& UnitManager::OwnUnits(Torvane::Team team) {
    return team == Torvane::Team::Team1 ? westUnits : eastUnits;
}

UnitManager::IndexedList& UnitManager::OwnBuildings(Torvane::Team team) {
    return team == Torvane::Team::Team1 ? westBuildings : eastBuildings;
}

IDamageable* UnitManager::GetClossestUnit(Engine::Vector3 point, float maxDistance, Torvane::Team team,
                                          bool ignoreAir) const {
    IndexedList* list = EnemyUnits(team);
    if (!list) return nullptr;
    // The index is valid only until the list changes, so it is turned into a pointer at once;
    // negative means no match.
    const int index = list->Current().Nearest(list->entries, point, maxDistance, ignoreAir);
    return index < 0 ? nullptr : list->entries[static_cast<std::size_t>(index)].Get();
}

IDamageable* UnitManager::GetClossestBuilding(Engine::Vector3 point, float maxDistance, Torvane::Team team) const {
    IndexedList* list = EnemyBuildings(team);
    if (!list) return nullptr;
    const int index = list->Current().Nearest(list->entries, point, maxDistance, false);
    return index < 0 ? nullptr : list->entries[static_cast<std::size_t>(index)].Get();
}

// Gives nullopt for a team without an enemy list and an empty vector when nobody is in range. It
// builds a new vector on each call; the overload with `out` lets a caller reuse one.
std::optional<std::vector<IDamageable*>> UnitManager::GetUnitsInRadius(Engine::Vector3 point, float radius,
                                                                       Torvane::Team team, bool ignoreAir) const {
    std::vector<IDamageable*> result;
    if (!GetUnitsInRadius(point, radius, team, ignoreAir, result)) return std::nullopt;
    return result;
}

bool UnitManager::GetUnitsInRadius(Engine::Vector3 point, float radius, Torvane::Team team, bool ignoreAir,
                                   std::vector<IDamageable*>& out) const {
    // Cleared before the team check, so a false result never leaves old entries behind.
    out.clear();
    IndexedList* list = EnemyUnits(team);
    if (!list) return false;
    list->Current().InRadius(list->entries, point, radius, ignoreAir, out);
    return true;
}

// Counts are list sizes, so a fallen castle still counts as a building.
int UnitManager::EastUnitsCount() const { return static_cast<int>(eastUnits.entries.size()); }
int UnitManager::WestUnitsCount() const { return static_cast<int>(westUnits.entries.size()); }
int UnitManager::WestBuildingsCount() const { return static_cast<int>(westBuildings.entries.size()); }
int UnitManager::EastBuildingsCount() const { return static_cast<int>(eastBuildings.entries.size()); }

void UnitManager::AddBuilding(IDamageable& building) { OwnBuildings(building.Team()).Add(building); }

// Team() must answer the same as when the building was added, or the wrong list is searched and
// the entry stays.
void UnitManager::RemoveBuilding(IDamageable& building) { OwnBuildings(building.Team()).Remove(building); }

void UnitManager::Awake() {
    if (auto* controller = Core::State::AppStateController::I(); controller && controller->CurrentState())
        controller->CurrentState()->GetManagerHolder().AddManager(this);
    auto& bus = EventBusController::I().Bus();
    bus.Subscribe<UnitSpawnedEvent>(Engine::Delegate(this, &UnitManager::OnUnitSpawned));
    bus.Subscribe<UnitDiedEvent>(Engine::Delegate(this, &UnitManager::OnUnitDied));
    bus.Subscribe<BuildingPlacedEvent>(Engine::Delegate(this, &UnitManager::OnBuildingPlaced));
    bus.Subscribe<BuildingDestroyedEvent>(Engine::Delegate(this, &UnitManager::OnBuildingDestroyed));
    bus.Subscribe<CastleBuildEvent>(Engine::Delegate(this, &UnitManager::OnCastleBuilt));
}

void UnitManager::OnDestroy() {
    auto& bus = EventBusController::I().Bus();
    bus.Unsubscribe<UnitSpawnedEvent>(Engine::Delegate(this, &UnitManager::OnUnitSpawned));
    bus.Unsubscribe<UnitDiedEvent>(Engine::Delegate(this, &UnitManager::OnUnitDied));
    bus.Unsubscribe<BuildingPlacedEvent>(Engine::Delegate(this, &UnitManager::OnBuildingPlaced));
    bus.Unsubscribe<BuildingDestroyedEvent>(Engine::Delegate(this, &UnitManager::OnBuildingDestroyed));
    bus.Unsubscribe<CastleBuildEvent>(Engine::Delegate(this, &UnitManager::OnCastleBuilt));
}

void UnitManager::OnUnitSpawned(const UnitSpawnedEvent& spawned) {
    if (!spawned.Unit) return;
    IDamageable* damageable = spawned.Unit->DamageBehaviour();
    if (!damageable) {
        Engine::Debug::LogError("UnitManager: spawned unit \"{}\" has no DamageBehaviour; it cannot be a target",
                                spawned.Unit->gameObject().name);
        return;
    }
    OwnUnits(spawned.Unit->Team()).Add(*damageable);
}

void UnitManager::OnUnitDied(const UnitDiedEvent& died) {
    if (!died.Unit) return;
    // No error here: a unit without a DamageBehaviour was already reported and turned away by
    // OnUnitSpawned.
    if (IDamageable* damageable = died.Unit->DamageBehaviour()) OwnUnits(died.Unit->Team()).Remove(*damageable);
}

void UnitManager::OnBuildingPlaced(const BuildingPlacedEvent& placed) {
    Building* building = placed.behavior ? placed.behavior->Building() : nullptr;
    if (IDamageable* damageable = building ? building->Damageable() : nullptr) AddBuilding(*damageable);
}

void UnitManager::OnBuildingDestroyed(const BuildingDestroyedEvent& destroyed) {
    if (IDamageable* damageable = destroyed.building ? destroyed.building->Damageable() : nullptr)
        RemoveBuilding(*damageable);
}

// A fallen castle stays listed, as a building stays until it is destroyed; its Alive answers
// false, so the controllers drop it.
void UnitManager::OnCastleBuilt(const CastleBuildEvent& built) {
    // A castle is itself an IDamageable, so it goes straight into the building list, and
    // GetClossestBuilding can return it.
    if (built.castle) AddBuilding(*built.castle);
}

}  // namespace Torvane
