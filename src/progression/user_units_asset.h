#pragma once

#include <vector>

#include "data/unit_type.h"
#include "engine/storage/json_record.h"

namespace Torvane::Warleaders {

/// One unit type the player has opened.
struct UserUnitAsset {
    Data::UnitType UnitType = Data::UnitType::Skeleton1;

    friend bool operator==(const UserUnitAsset&, const UserUnitAsset&) = default;
};

TORVANE_JSON_RECORD(UserUnitAsset, UnitType)

/// What "user_units" holds: the unit types that open building upgrades, in the order opened.
struct UserUnitsAsset {
    std::vector<UserUnitAsset> OpenedUnits;
};

TORVANE_JSON_RECORD(UserUnitsAsset, OpenedUnits)

}  // namespace Torvane::Warleaders
