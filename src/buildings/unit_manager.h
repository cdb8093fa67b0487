#pragma once

#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "units/i_damageable.h"
#include "units/i_unit_registry.h"
#include "units/unit_grid.h"

namespace Torvane::Core::EventsBus::Events {
class UnitSpawnedEvent;
class BuildingPlacedEvent;
class CastleBuildEvent;
}

namespace Torvane {

class UnitDiedEvent;
class BuildingDestroyedEvent;

/// The match's registry of living units and standing buildings (castles included) per side,
/// filled from the spawn and death events. Queries take the asking side and answer targets of
/// the other side; a side that is neither Team1 nor Team2 gets none. Registers itself in the
/// current state's manager registry, where units find it as their IUnitRegistry. Answers are
/// valid for the current call only.
class UnitManager : public Engine::Behaviour, public IUnitRegistry {
public:
    /// The enemy unit nearest to `point` (3D distance to its ViewTransform); only distances
    /// below 100 are ever found; ties go to the earlier entry; null beyond maxDistance.
    IDamageable* GetClossestUnit(Engine::Vector3 point, float maxDistance, Torvane::Team team,
                                 bool ignoreAir) const override;
    /// The same over the enemy buildings and castle.
    IDamageable* GetClossestBuilding(Engine::Vector3 point, float maxDistance, Torvane::Team team) const override;
    /// Every enemy unit whose ViewTransform lies within `radius` of `point` in the horizontal
    /// plane (boundary included), in list order; nothing for a side that is neither team.
    std::optional<std::vector<IDamageable*>> GetUnitsInRadius(Engine::Vector3 point, float radius, Torvane::Team team,
                                                              bool ignoreAir) const;
    /// As above into `out` (cleared first), for callers that reuse a list; false for a side
    /// that is neither team.
    bool GetUnitsInRadius(Engine::Vector3 point, float radius, Torvane::Team team, bool ignoreAir,
                          std::vector<IDamageable*>& out) const override;

    int EastUnitsCount() const;
    int WestUnitsCount() const;
    int WestBuildingsCount() const;
    int EastBuildingsCount() const;

    /// What the building events do: a building's (or castle's) damage component enters or
    /// leaves its side's list.
    void AddBuilding(IDamageable& building);
    void RemoveBuilding(IDamageable& building);

    void Awake() override;
    void OnDestroy() override;

private:
    using List = std::vector<Engine::Ref<IDamageable>>;

    /// One side's list with the grid that answers its queries. The grid is rebuilt at the
    /// first query of a frame and after every change of the list.
    struct IndexedList {
        List entries;  // insertion order; removal keeps the order of the rest
        UnitGrid grid;
        int builtFrame = -1;
        bool dirty = true;

        const UnitGrid& Current();
        void Add(IDamageable& entry);
        void Remove(IDamageable& entry);
    };

    /// The lists of the enemies of `team`; null for a side that is neither team.
    IndexedList* EnemyUnits(Torvane::Team team) const;
    IndexedList* EnemyBuildings(Torvane::Team team) const;
    IndexedList& OwnUnits(Torvane::Team team);
    IndexedList& OwnBuildings(Torvane::Team team);

    void OnUnitSpawned(const Core::EventsBus::Events::UnitSpawnedEvent& spawned);
    void OnUnitDied(const UnitDiedEvent& died);
    void OnBuildingPlaced(const Core::EventsBus::Events::BuildingPlacedEvent& placed);
    void OnBuildingDestroyed(const BuildingDestroyedEvent& destroyed);
    void OnCastleBuilt(const Core::EventsBus::Events::CastleBuildEvent& built);

    // Queries are const for their callers; the grids they refresh are a cache.
    mutable IndexedList westUnits;
    mutable IndexedList eastUnits;
    mutable IndexedList westBuildings;
    mutable IndexedList eastBuildings;
};

}  // namespace Torvane
