#pragma once

#include <vector>

#include "data/race_config.h"
#include "engine/storage/asset_database.h"

namespace Torvane::Config {

/// Every playable race; where the opponent's race is looked up.
class RaceSet : public Engine::Asset {
public:
    static constexpr std::string_view kAssetTypeName = "RaceSet";

    std::vector<Engine::AssetRef<RaceConfig>> raceConfigs;

    /// The linked races, in order (unresolved entries left out).
    std::vector<RaceConfig*> RaceConfigs() const {
        std::vector<RaceConfig*> races;
        for (const auto& ref : raceConfigs)
            if (ref) races.push_back(ref.get());
        return races;
    }

    void Link(Engine::AssetLinker& linker) override { linker.ResolveAll("raceConfigs", raceConfigs); }
};

inline void ReadAssetRecord(Engine::AssetReader& reader, RaceSet& set) { reader.Required("raceConfigs", set.raceConfigs); }

}  // namespace Torvane::Config
