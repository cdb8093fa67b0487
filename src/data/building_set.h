#pragma once

#include <vector>

#include "data/base_building_config.h"
#include "engine/storage/asset_database.h"

namespace Torvane {

/// A list of buildings: a race's whole collection, or a set to build from.
class BuildingSet : public Engine::Asset {
public:
    static constexpr std::string_view kAssetTypeName = "BuildingSet";

    std::vector<Engine::AssetRef<Config::BaseBuildingConfig>> buildingConfigs;

    /// The linked configurations, in order (unresolved entries left out).
    std::vector<Config::BaseBuildingConfig*> BuildingConfigs() const;
    void SetConfigs(const std::vector<Config::BaseBuildingConfig*>& configs);

    void Link(Engine::AssetLinker& linker) override { linker.ResolveAll("buildingConfigs", buildingConfigs); }
};

void ReadAssetRecord(Engine::AssetReader& reader, BuildingSet& set);

}  // namespace Torvane
