#pragma once

#include <cstdint>

#include "engine/storage/xml_serializer.h"

namespace Torvane::Data {

/// What a side must achieve to win. Only DestroyEnemyCastle and AllWavesPathed create an objective.
enum class ObjectiveType : std::int32_t {
    DestroyEnemyCastle = 0,
    DamageDealed = 1,
    AllWavesPathed = 2,
    UnitsDestroyed = 3,
};

TORVANE_XML_ENUM(ObjectiveType, DestroyEnemyCastle, DamageDealed, AllWavesPathed, UnitsDestroyed)

}  // namespace Torvane::Data
