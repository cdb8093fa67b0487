#pragma once

#include <functional>
#include <vector>

#include "data/game_config_data.h"
#include "data/waves_level_config_data.h"

namespace Torvane::Services {

using GameConfigCallback = std::function<void(Data::GameConfigData config)>;
using WaveLevelsCallback = std::function<void(std::vector<Data::WavesLevelConfigData> levels)>;

/// Where the application states get their game configuration from. Each operation calls its
/// callback before it returns and then returns true; when a document cannot be read it logs
/// the fault (file, element, text), does not call the callback and returns false.
class IGameConfigProvider {
public:
    virtual ~IGameConfigProvider() = default;

    /// The duel's configuration, with the duel's unit and spell overrides merged in.
    virtual bool GetConfig(const GameConfigCallback& callback) = 0;
    /// Every campaign level in file-name order; all levels share one merged unit list and one
    /// merged spell list.
    virtual bool GetWaveLevelConfig(const WaveLevelsCallback& callback) = 0;
};

}  // namespace Torvane::Services
