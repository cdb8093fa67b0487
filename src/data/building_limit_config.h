#pragma once

#include "engine/storage/asset_database.h"

namespace Torvane {

/// How many buildings one side may have standing.
struct BuildingLimitConfig {
    int maxBuildingsPerTeam = 0;

    int MaxBuildingsPerTeam() const { return maxBuildingsPerTeam; }
};

inline void ReadAssetRecord(Engine::AssetReader& reader, BuildingLimitConfig& config) {
    reader.Required("maxBuildingsPerTeam", config.maxBuildingsPerTeam);
}

}  // namespace Torvane
