#pragma once

#include <vector>

#include "buildings/building_set_service.h"
#include "data/race.h"
#include "engine/core/behaviour.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Canvas;
}

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane::Core::EventsBus::Events {
class BuildingAddedToSetEvent;
}

namespace Torvane {

class AllBuildingButton;
class IPlayerGameSetController;
class IRaceService;
class InGameSetBuildingPressedEvent;
class RaceChosenEvent;
class SetBuildingRemovedEvent;

/// The building collection of the warleader window: a card for every building of the
/// race's standard list that is not in the in-game set, to be dragged into the set.
class AllBuildingSet : public Engine::Behaviour {
public:
    // Editor fields.
    Engine::Prefab buttonTemplate;     // an AllBuildingButton
    Engine::Ref<Engine::Canvas> canvas;  // enabled when a slot of the set is pressed

    const std::vector<Config::BaseBuildingConfig*>& StandartBuildingSet() const { return standartBuildingSet; }
    const std::vector<Config::BaseBuildingConfig*>& CurrentBuildingSet() const { return currentBuildingSet; }
    const std::vector<Engine::Ref<AllBuildingButton>>& AllBuildingButtons() const { return allBuildingButtons; }
    Config::BaseBuildingConfig* RemovedBuildingConfig() const { return removedBuildingConfig; }
    int ButtonIndex() const { return buttonIndex; }
    Torvane::Race Race() const { return race; }

    /// Listens for the set's events, takes the user's race and both lists, and fills.
    void Start() override;
    void OnDestroy() override;

    /// A card per standard building not in the set (by name), in the standard list's order.
    void Fill();

private:
    void OnInGameSetBuildingPressed(const InGameSetBuildingPressedEvent& event);
    void OnSetBuildingRemoved(const SetBuildingRemovedEvent& event);
    void OnBuildingAdded(const Core::EventsBus::Events::BuildingAddedToSetEvent& event);
    void OnRaceChosen(const RaceChosenEvent& event);
    void ReadLists();

    std::vector<Config::BaseBuildingConfig*> standartBuildingSet;
    BuildingSetService setService;
    std::vector<Config::BaseBuildingConfig*> currentBuildingSet;
    Config::BaseBuildingConfig* removedBuildingConfig = nullptr;
    Torvane::Race race = Torvane::Race::None;
    int buttonIndex = 0;
    std::vector<Engine::Ref<AllBuildingButton>> allBuildingButtons;
    bool subscribed = false;
};

}  // namespace Torvane
