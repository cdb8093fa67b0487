#pragma once

#include <string>
#include <vector>

#include "data/race.h"
#include "engine/storage/json_record.h"
#include "data/warleader_id.h"
#include "data/warleader_stats.h"

namespace Torvane::Warleaders {

/// One level of a warleader.
struct WarleaderLevel {
    int RequiredExperience = 0;  // total experience at which this level is reached
    WarleaderStats Stats;
};

TORVANE_JSON_RECORD(WarleaderLevel, RequiredExperience, Stats)

/// The configuration of one warleader. `Levels[0]` is level 1.
struct WarleaderConfig {
    ::Torvane::Race Race = ::Torvane::Race::None;
    std::string Avatar;  // sprite name of the portrait on the awards panel
    WarleaderId Id = WarleaderId::Warleader1;
    std::vector<WarleaderLevel> Levels;
};

TORVANE_JSON_RECORD(WarleaderConfig, Race, Avatar, Id, Levels)

}  // namespace Torvane::Warleaders
