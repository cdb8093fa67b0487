#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Core::EventsBus::Events {
class BuildingPlacedEvent;
}

namespace Torvane {

class Building;

/// The extra price each side pays on top of a building's cost (0 for both), and the
/// buildings each side has placed in this battle.
class BuildingMarkupCostManager : public Engine::Behaviour {
public:
    /// The manager created last; null when none lives.
    static BuildingMarkupCostManager* Instance();

    int markupCost = 0;  // editor; not read

    int WestMarkupCost() const { return 0; }
    int EastMarkupCost() const { return 0; }

    void Awake() override;
    void OnDestroy() override;

    /// Placed by Team1, and by the other side, in placement order (dead ones included).
    const std::vector<Engine::Ref<Building>>& WestBuildings() const { return westBuildings; }
    const std::vector<Engine::Ref<Building>>& EastBuildings() const { return eastBuildings; }

private:
    void OnBuildingPlaced(const Core::EventsBus::Events::BuildingPlacedEvent& event);

    std::vector<Engine::Ref<Building>> westBuildings;
    std::vector<Engine::Ref<Building>> eastBuildings;
};

}  // namespace Torvane
