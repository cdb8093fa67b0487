#pragma once

#include <vector>

#include "data/base_game_config.h"
#include "data/objective_data.h"
#include "data/restriction_data.h"
#include "engine/storage/xml_serializer.h"

namespace Torvane::Data {

/// The configuration of a duel or of the tutorial: a "GameConfig" document.
struct GameConfigData : BaseGameConfig {
    std::vector<ObjectiveData> Objectives;
    std::vector<RestrictionData> Restrictions;
};

TORVANE_XML_RECORD(GameConfigData, Root("GameConfig"), Base(BaseGameConfig),
                   List(Objectives, "Objectives", "Objective"), List(Restrictions, "Restrictions", "Restriction"))

}  // namespace Torvane::Data
