#pragma once

#include <vector>

#include "data/document_check.h"
#include "data/game_config_data.h"
#include "data/spell_config_data.h"
#include "data/unit_config_data.h"
#include "data/waves_level_config_data.h"

namespace Torvane::Data {

/// The valid range of every number in the configuration documents. A value outside its range
/// (a negative cost or health, a zero attack delay, a negative wave delay, NaN or infinity) is
/// a fault of the document: the lint lists it and the game refuses the document when it reads
/// it. Each fault names the element path; `file` is left empty for the caller.
std::vector<DocumentFault> RangeFaults(const UnitConfigData& config);
std::vector<DocumentFault> RangeFaults(const SpellConfigData& config);
std::vector<DocumentFault> RangeFaults(const WavesLevelConfigData& level);
std::vector<DocumentFault> RangeFaults(const GameConfigData& config);

}  // namespace Torvane::Data
