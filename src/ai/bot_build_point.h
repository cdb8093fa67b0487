#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Transform;
}

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane {

class Building;

/// A place where a computer side may build. The duel opponent uses the point's own position
/// and whether it is taken; a scripted build order also names a place and a building.
class BotBuildPoint : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> Point;                     // editor: the place a build step names
    const Config::BaseBuildingConfig* BuildingConfig = nullptr;  // editor: the building a build step names

    /// The building last put here; it stays after the point is freed (null once it is gone).
    Torvane::Building* CurrentBuilding() const { return currentBuilding.Get(); }
    /// A building takes the point; null only frees it and keeps the old building.
    void SetCurrentBuilding(Torvane::Building* building);
    void SetTaken() { wasTaken = true; }
    bool WasTaken() const { return wasTaken; }

private:
    Engine::Ref<Torvane::Building> currentBuilding;
    bool wasTaken = false;
};

}  // namespace Torvane
