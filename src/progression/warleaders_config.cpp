/*
 * Finds a warleader's entry by linear search and can wrap it in a handle that shares ownership of
 * the whole asset.
 */
#include "progression/warleaders_config.h"

namespace Torvane::Warleaders {

const WarleaderConfig* WarleadersConfig::GetWarleadersConfig(WarleaderId id) const {
    for (const WarleaderConfig& entry : _warleaderConfigs)
        if (entry.Id == id) return &entry;
    return nullptr;
}

std::shared_ptr<const WarleaderConfig> SharedWarleaderConfig(const std::shared_ptr<const WarleadersConfig>& config,
                                                            WarleaderId id) {
    if (!config) return nullptr;
    const WarleaderConfig* entry = config->GetWarleadersConfig(id);
    if (!entry) return nullptr;
    // The entry lives inside the asset's vector, so the handle must own the asset, not the entry.
    return std::shared_ptr<const WarleaderConfig>(config, entry);
}

}  // namespace Torvane::Warleaders
