#pragma once

#include <vector>

#include "data/unit_stat_data.h"
#include "data/unit_type.h"
#include "engine/storage/xml_serializer.h"

namespace Torvane::Data {

/// The balance numbers of one unit variant: a "UnitConfig" document.
struct UnitConfigData {
    int Cost = 0;  // gold: the bounty for killing it
    Data::UnitType UnitType = Data::UnitType::Skeleton1;
    std::vector<UnitStatData> Stats;
};

TORVANE_XML_RECORD(UnitConfigData, Root("UnitConfig"), Element(Cost), Element(UnitType),
                   List(Stats, "Stats", "Stat"))

}  // namespace Torvane::Data
