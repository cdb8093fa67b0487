#pragma once

#include "data/spawn_point_type.h"
#include "data/unit_type.h"
#include "engine/storage/xml_serializer.h"

namespace Torvane::Data {

/// A group of enemy units that one wave sends out.
struct UnitSpawnData {
    Data::UnitType UnitType = Data::UnitType::Skeleton1;
    int Amount = 0;  // number of units
    Data::SpawnPointType SpawnPointType = Data::SpawnPointType::SpawnPointA;
};

TORVANE_XML_RECORD(UnitSpawnData, Element(UnitType), Element(Amount), Element(SpawnPointType))

}  // namespace Torvane::Data
