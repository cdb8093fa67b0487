#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "data/team.h"

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane {

class Building;

/// A building that already stands when a level starts: it initialises and places itself
/// before its first frame, and may climb the first branch of its tree to the top.
class PrePlacedBuilding : public Engine::Behaviour {
public:
    // Editor fields.
    Torvane::Team team = Torvane::Team::Team2;
    Torvane::Config::BaseBuildingConfig* buildingConfig = nullptr;  // an asset
    bool blockSpawn = false;       // the building produces nothing
    bool upgradeBuilding = false;  // upgraded to the last level of the first branch

    void Start() override;

    Torvane::Building* Building() const { return building; }

private:
    Engine::Routine UpgradeToTop();

    Torvane::Building* building = nullptr;
};

}  // namespace Torvane
