/*
 * Marks a build point taken or free, touching the building reference only when a building arrives.
 */
#include "ai/bot_build_point.h"

#include "buildings/building.h"

namespace Torvane {

void BotBuildPoint::SetCurrentBuilding(Torvane::Building* building) {
    if (!building) {
        wasTaken = false;
        return;
    }
    currentBuilding = Engine::Ref<Torvane::Building>(building);
    wasTaken = true;
}

}  // namespace Torvane
