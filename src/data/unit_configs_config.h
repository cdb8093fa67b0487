#pragma once

#include <vector>

#include "data/base_unit_config.h"
#include "data/unit_kind.h"
#include "engine/storage/asset_database.h"

namespace Torvane {

/// The unit variants of one kind: the group a kind's talents attach to.
class UnitConfigsConfig : public Engine::Asset {
public:
    static constexpr std::string_view kAssetTypeName = "UnitConfigsConfig";

    Config::UnitKind unitKind = Config::UnitKind::Skeleton;
    std::vector<Engine::AssetRef<Config::BaseUnitConfig>> unitConfigs;

    /// The linked configurations, in order (unresolved entries left out).
    std::vector<Config::BaseUnitConfig*> UnitConfigs() const {
        std::vector<Config::BaseUnitConfig*> configs;
        for (const auto& ref : unitConfigs)
            if (ref) configs.push_back(ref.get());
        return configs;
    }

    void Link(Engine::AssetLinker& linker) override { linker.ResolveAll("unitConfigs", unitConfigs); }
};

inline void ReadAssetRecord(Engine::AssetReader& reader, UnitConfigsConfig& config) {
    reader.Required("unitKind", config.unitKind);
    reader.Required("unitConfigs", config.unitConfigs);
}

}  // namespace Torvane
