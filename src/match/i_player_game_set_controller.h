#pragma once

#include <cstddef>
#include <memory>

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane {

class PlayerGameSet;

/// What the set's slots ask of the keeper of the player's set across scenes (the
/// PlayerGameSetController of the launch objects, global registry).
class IPlayerGameSetController {
public:
    virtual ~IPlayerGameSetController() = default;
    virtual void SetGameSet(std::shared_ptr<PlayerGameSet> playerGameSet) = 0;
    /// Replaces entry `index` of the player's in-game building list.
    virtual void ChangeBuilding(Config::BaseBuildingConfig* config, std::size_t index) = 0;
};

}  // namespace Torvane
