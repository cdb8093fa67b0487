#pragma once

#include <memory>
#include <vector>

#include "data/race.h"

namespace Torvane {

class CastleConfig;
namespace Config {
class BaseBuildingConfig;
}
namespace Warleaders {
class Warleader;
}

/// What one side plays a match with: race, castle, warleader and the buildings it may build.
/// Configuration assets live for the whole run, so they are held by plain pointers.
class PlayerGameSet {
public:
    PlayerGameSet(Torvane::Race race, const Torvane::CastleConfig* castleConfig, std::shared_ptr<Warleaders::Warleader> warleader)
        : race(race), castleConfig(castleConfig), warleader(std::move(warleader)) {}

    const std::vector<Config::BaseBuildingConfig*>& IngameBuildingSet() const { return inGameBuildingSet; }
    void SetIngameBuildingSet(std::vector<Config::BaseBuildingConfig*> buildings) {
        inGameBuildingSet = std::move(buildings);
    }
    Torvane::Race Race() const { return race; }
    const Torvane::CastleConfig* CastleConfig() const { return castleConfig; }
    const std::shared_ptr<Warleaders::Warleader>& Warleader() const { return warleader; }

private:
    std::vector<Config::BaseBuildingConfig*> inGameBuildingSet;
    Torvane::Race race;
    const Torvane::CastleConfig* castleConfig;
    std::shared_ptr<Warleaders::Warleader> warleader;
};

}  // namespace Torvane
