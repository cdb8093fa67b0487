#pragma once

#include <vector>

#include "data/team.h"
#include "engine/math/vector3.h"

namespace Torvane {

class IDamageable;

/// The target queries units ask of the match's registry of units and buildings. UnitManager
/// answers them; it lists the buildings as well and so sits with them, in the current state's
/// manager registry. Queries take the asking side and answer targets of the other side.
class IUnitRegistry {
public:
    virtual ~IUnitRegistry() = default;
    /// The enemy unit nearest to `point`; null beyond maxDistance.
    virtual IDamageable* GetClossestUnit(Engine::Vector3 point, float maxDistance, Torvane::Team team,
                                         bool ignoreAir) const = 0;
    /// The same over the enemy buildings and castle.
    virtual IDamageable* GetClossestBuilding(Engine::Vector3 point, float maxDistance, Torvane::Team team) const = 0;
    /// Every enemy unit within `radius` of `point` in the horizontal plane into `out`
    /// (cleared first); false for a side that is neither team.
    virtual bool GetUnitsInRadius(Engine::Vector3 point, float radius, Torvane::Team team, bool ignoreAir,
                                  std::vector<IDamageable*>& out) const = 0;
};

}  // namespace Torvane
