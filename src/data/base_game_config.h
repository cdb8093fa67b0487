#pragma once

#include <memory>
#include <vector>

#include "data/spell_config_data.h"
#include "data/unit_config_data.h"
#include "engine/storage/xml_serializer.h"

namespace Torvane::Data {

using UnitConfigsList = std::vector<UnitConfigData>;
using SpellConfigsList = std::vector<SpellConfigData>;

/// What every game configuration carries: the unit and spell numbers in force. The provider
/// replaces both lists after reading, and the wave levels share one list object each, so a
/// change made through one level is seen by all. Never null.
struct BaseGameConfig {
    std::shared_ptr<UnitConfigsList> UnitConfigsData = std::make_shared<UnitConfigsList>();
    std::shared_ptr<SpellConfigsList> SpellsConfigsData = std::make_shared<SpellConfigsList>();
};

TORVANE_XML_RECORD(BaseGameConfig, List(UnitConfigsData, "UnitConfigsData", "UnitConfigData"),
                   List(SpellsConfigsData, "SpellsConfigsData", "SpellConfigData"))

}  // namespace Torvane::Data
