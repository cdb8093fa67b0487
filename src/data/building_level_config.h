#pragma once

#include <string>
#include <vector>

#include "data/base_unit_config.h"
#include "engine/storage/asset_database.h"

namespace Torvane::Config {

/// One level of a building: what it produces, looks like, costs and earns.
struct BuildingLevelConfig {
    Engine::AssetRef<BaseUnitConfig> Unit;  // the unit this level produces; may be none
    std::vector<std::string> renderers;     // mesh names: the building's look at this level
    std::string Icon;                       // sprite name
    int Level = 1;
    int MaxHp = 0;
    int GoldIncome = 0;     // not used for income (GoldPerSecond is)
    int GoldDelay = 0;      // not used for income
    int Delay = 0;          // seconds between two units
    int Cost = 0;           // price of the upgrade to this level
    int SumForSale = 0;     // gold back when sold at this level
    int GoldPerSecond = 0;  // gold per income tick
    bool UpdateAvialable = false;  // computed by UpdateLevelsAvailability, never stored
    float Damage = 0;       // attacking buildings
    float AttackDelay = 0;  // attacking buildings
};

void ReadAssetRecord(Engine::AssetReader& reader, BuildingLevelConfig& level);

}  // namespace Torvane::Config
