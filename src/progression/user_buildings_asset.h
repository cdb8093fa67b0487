#pragma once

#include <vector>

#include "data/building_type.h"
#include "engine/storage/json_record.h"

namespace Torvane::Warleaders {

/// One building the player has opened.
struct UserBuildingAsset {
    Config::BuildingType BuildingType = Config::BuildingType::Tent;

    friend bool operator==(const UserBuildingAsset&, const UserBuildingAsset&) = default;
};

TORVANE_JSON_RECORD(UserBuildingAsset, BuildingType)

/// What "user_buildings" holds: the buildings that may be built in battle, in the order opened.
struct UserBuildingsAsset {
    std::vector<UserBuildingAsset> OpenedBuildings;
};

TORVANE_JSON_RECORD(UserBuildingsAsset, OpenedBuildings)

}  // namespace Torvane::Warleaders
