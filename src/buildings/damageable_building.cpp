/*
 * Presents a building to attackers by forwarding to its parts: hit points to the stats, side and
 * standing to the building.
 */
#include "buildings/damageable_building.h"

#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "buildings/building_stats.h"

namespace Torvane {

Torvane::Team DamageableBuilding::Team() const {
    const BuildingBehavior* behavior = building ? building->Behavior() : nullptr;
    return behavior ? behavior->Team() : Torvane::Team::Team1;
}

float DamageableBuilding::MaxHp() const { return stats ? static_cast<float>(stats->MaxHp()) : 0.0f; }

float DamageableBuilding::HP() const { return stats ? static_cast<float>(stats->Hp()) : 0.0f; }

// Follows the building's own state, not the hit points, so reaching 0 does not by itself change
// the answer here.
bool DamageableBuilding::Alive() const { return building && building->IsStanding(); }

void DamageableBuilding::TakeDamage(float damage) {
    if (stats) stats->TakeDamage(damage);
}

}  // namespace Torvane
