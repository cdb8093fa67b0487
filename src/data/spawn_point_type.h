#pragma once

#include <cstdint>

#include "engine/storage/xml_serializer.h"

namespace Torvane::Data {

/// Where a wave's units enter the field.
enum class SpawnPointType : std::int32_t {
    SpawnPointA = 0,
};

TORVANE_XML_ENUM(SpawnPointType, SpawnPointA)

}  // namespace Torvane::Data
