#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/storage/json_record.h"
#include "data/warleader_config.h"
#include "data/warleader_id.h"

namespace Torvane::Warleaders {

/// The configuration asset of every warleader (assets/Warleaders.json).
struct WarleadersConfig {
    std::string kind = "WarleadersConfig";  // the asset class, for the asset database
    std::vector<WarleaderConfig> _warleaderConfigs;

    /// The first entry with this id, or null.
    const WarleaderConfig* GetWarleadersConfig(WarleaderId id) const;
};

TORVANE_JSON_RECORD(WarleadersConfig, kind, _warleaderConfigs)

/// The entry for `id` as a handle that keeps the whole asset alive; null when there is none.
std::shared_ptr<const WarleaderConfig> SharedWarleaderConfig(const std::shared_ptr<const WarleadersConfig>& config,
                                                            WarleaderId id);

}  // namespace Torvane::Warleaders
