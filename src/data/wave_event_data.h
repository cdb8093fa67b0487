#pragma once

#include <vector>

#include "data/unit_spawn_data.h"
#include "engine/storage/xml_serializer.h"

namespace Torvane::Data {

/// One wave of a campaign level.
struct WaveEventData {
    std::vector<UnitSpawnData> UnitsSpawnData;
    float Delay = 0;  // seconds
};

TORVANE_XML_RECORD(WaveEventData, List(UnitsSpawnData, "UnitsSpawns", "UnitSpawn"), Element(Delay))

}  // namespace Torvane::Data
