#include "data/building_set.h"

namespace Torvane {

std::vector<Config::BaseBuildingConfig*> BuildingSet::BuildingConfigs() const {
    std::vector<Config::BaseBuildingConfig*> configs;
    configs.reserve(buildingConfigs.size());
    for (const auto& ref : buildingConfigs)
        if (ref) configs.push_back(ref.get());
    return configs;
}

void BuildingSet::SetConfigs(const std::vector<Config::BaseBuildingConfig*>& configs) {
    buildingConfigs.assign(configs.begin(), configs.end());
}

void ReadAssetRecord(Engine::AssetReader& reader, BuildingSet& set) {
    reader.Required("buildingConfigs", set.buildingConfigs);
}

}  // namespace Torvane
