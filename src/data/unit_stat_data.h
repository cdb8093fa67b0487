#pragma once

#include "data/stat_type.h"
#include "engine/storage/xml_serializer.h"

namespace Torvane::Data {

/// One statistic of a unit document.
struct UnitStatData {
    Data::StatType StatType = Data::StatType::Health;
    float Value = 0;
};

TORVANE_XML_RECORD(UnitStatData, Element(StatType), Element(Value))

}  // namespace Torvane::Data
