#pragma once

#include <string>
#include <vector>

#include "data/base_building_config.h"
#include "data/base_castle_config.h"
#include "data/building_set.h"
#include "data/race.h"
#include "engine/storage/asset_database.h"

namespace Torvane {

/// A playable race: selector sprites, name, building collections, castle. The battle set is
/// chosen at run time.
class RaceConfig : public Engine::Asset {
public:
    static constexpr std::string_view kAssetTypeName = "RaceConfig";

    std::string disabledRaceSprite;
    std::string enabledRaceSprite;
    std::string enForeGroundSprite;
    std::string disForeGroundSprite;
    std::string raceName;  // the race's identity; the first race is recognised by "Kingdom"
    Engine::AssetRef<BuildingSet> globalBuildingSet;
    Engine::AssetRef<BuildingSet> towerDefenseBuildingSet;
    Engine::AssetRef<Torvane::CastleConfig> castle;
    Torvane::Race race = Torvane::Race::None;
    std::vector<Config::BaseBuildingConfig*> inGameBuildingSet;  // not stored: set for each battle

    const std::string& DisabledRaceSprite() const { return disabledRaceSprite; }
    const std::string& EnabledRaceSprite() const { return enabledRaceSprite; }
    const std::string& EnForeGroundSprite() const { return enForeGroundSprite; }
    const std::string& DisForeGroundSprite() const { return disForeGroundSprite; }
    const std::string& RaceName() const { return raceName; }
    BuildingSet* GlobalBuildingSet() const { return globalBuildingSet.get(); }
    BuildingSet* TowerDefenseBuildingSet() const { return towerDefenseBuildingSet.get(); }
    Torvane::CastleConfig* CastleConfig() const { return castle.get(); }
    Torvane::Race Race() const { return race; }
    const std::vector<Config::BaseBuildingConfig*>& IngameBuildingSet() const { return inGameBuildingSet; }
    void SetBuildingSet(std::vector<Config::BaseBuildingConfig*> buildings) { inGameBuildingSet = std::move(buildings); }

    /// Same race name, exactly. False for none and for a race without a name, even itself.
    bool Equals(const RaceConfig* config) const;

    void Link(Engine::AssetLinker& linker) override;
};

void ReadAssetRecord(Engine::AssetReader& reader, RaceConfig& config);

}  // namespace Torvane
