#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "match/i_player_game_set_controller.h"

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane {

class PlayerGameSet;
class RaceService;

/// Keeps the player's current game set across scenes (a persistent launch object, global
/// manager): taken from the race service once it exists, edited by the building-set widget.
class PlayerGameSetController : public Engine::Behaviour, public IPlayerGameSetController {
public:
    /// Null until the race service has given one.
    const std::shared_ptr<Torvane::PlayerGameSet>& PlayerGameSet() const { return playerGameSet; }
    void SetGameSet(std::shared_ptr<Torvane::PlayerGameSet> set) override { playerGameSet = std::move(set); }
    /// Replaces entry `index` of the set's in-game building list. Throws std::invalid_argument
    /// when there is no set, `config` is null or `index` is outside the list.
    void ChangeBuilding(Config::BaseBuildingConfig* config, std::size_t index) override;

    /// Registers globally, then waits (a frame at a time) for the race service.
    void Start() override;

private:
    Engine::Routine WaitForRaceService();

    std::shared_ptr<Torvane::PlayerGameSet> playerGameSet;
    Engine::Ref<RaceService> raceService;
};

}  // namespace Torvane
