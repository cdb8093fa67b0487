#pragma once

#include <memory>
#include <vector>

#include "buildings/building_set_service.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "match/i_player_game_set_controller.h"

namespace Torvane::Engine {
class Text;
}

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane::Core::EventsBus::Events {
class BuildingAddedToSetEvent;
}

namespace Torvane {

class InGameBuildingButton;
class PlayerGameSet;
class RaceChosenEvent;

/// The main menu's three slots of the buildings the user takes into battle. A card dropped
/// on a slot replaces that slot's building, unless the building is already in the set; the
/// choice is stored per race.
class InGameBuildingsSet : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<InGameBuildingButton>> buildingButtons;  // the slots, in set order
    Engine::Ref<Engine::Text> text;                                  // not read
    int numOfBuildingsInGame = 3;

    const std::shared_ptr<Torvane::PlayerGameSet>& GetPlayerGameSet() const { return playerGameSet; }
    const std::vector<Config::BaseBuildingConfig*>& InGameBuildingSet() const { return inGameBuildingSet; }
    InGameBuildingButton* ActiveBuildingButton() const { return activeBuildingButton.Get(); }

    /// Registers in the scene's registry.
    void Awake() override;
    /// Takes the user's set from the race service, reads the stored choice for its race and
    /// fills the slots.
    void Start() override;
    void OnDestroy() override;

    /// The slot a card is being dropped on (null: none).
    void ChangeActiveButton(InGameBuildingButton* button);

private:
    void OnRaceChosen(const RaceChosenEvent& event);
    void OnBuildingAdded(const Core::EventsBus::Events::BuildingAddedToSetEvent& event);
    void TakeGameSet(std::shared_ptr<Torvane::PlayerGameSet> set);
    int IndexOf(const InGameBuildingButton* button) const;

    std::shared_ptr<Torvane::PlayerGameSet> playerGameSet;
    Engine::Ref<InGameBuildingButton> activeBuildingButton;
    std::vector<Config::BaseBuildingConfig*> inGameBuildingSet;
    BuildingSetService buildingSetService;
    bool subscribed = false;
};

}  // namespace Torvane
