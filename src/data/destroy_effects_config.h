#pragma once

#include <string>
#include <vector>

#include "engine/storage/asset_database.h"

namespace Torvane {

/// Destruction effect templates: the Kingdom's first, the Immortals' second.
class DestroyEffectsConfig : public Engine::Asset {
public:
    static constexpr std::string_view kAssetTypeName = "DestroyEffectsConfig";

    std::vector<std::string> destroyEffects;  // prefab names, "DestroyEffect/Kingdom"

    const std::vector<std::string>& DestroyEffects() const { return destroyEffects; }
};

inline void ReadAssetRecord(Engine::AssetReader& reader, DestroyEffectsConfig& config) {
    reader.Required("destroyEffects", config.destroyEffects);
}

}  // namespace Torvane
