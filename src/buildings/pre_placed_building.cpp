/*
 * Sets up a building that is part of the scene. Start checks the building, its configuration and
 * its behaviour first, so a failed check leaves the building untouched, then initialises, places
 * and optionally upgrades it.
 */
#include "buildings/pre_placed_building.h"

#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "data/base_building_config.h"
#include "engine/core/debug.h"
#include "buildings/unit_spawn.h"

namespace Torvane {

void PrePlacedBuilding::Start() {
    building = GetComponent<Torvane::Building>();
    if (!building) {
        Engine::Debug::LogError("PrePlacedBuilding on \"{}\": no Building on the object", name());
        return;
    }
    if (!buildingConfig) {
        Engine::Debug::LogError("PrePlacedBuilding on \"{}\": buildingConfig is not set", name());
        return;
    }
    if (!building->Behavior()) {
        Engine::Debug::LogError("PrePlacedBuilding on \"{}\": the building has no behavior to place it", name());
        return;
    }
    if (blockSpawn && building->Spawn()) building->Spawn()->StopSpawn();
    building->Init(*buildingConfig);
    building->Behavior()->Place(team);
    if (upgradeBuilding) StartCoroutine(UpgradeToTop());
}

Engine::Routine PrePlacedBuilding::UpgradeToTop() {
    co_await Engine::WaitForEndOfFrame();
    // Nothing waits inside the loop, so the whole climb happens in one frame. Three levels on
    // branch 0 take two passes: the last one has no Nodes.
    while (building && building->IsStanding() && !building->CurrentLevelConfig().Nodes.empty())
        building->UpgradeBuilding(0, team);
}

}  // namespace Torvane
