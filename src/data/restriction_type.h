#pragma once

#include <cstdint>

#include "engine/storage/xml_serializer.h"

namespace Torvane::Data {

/// What loses the match. Only CastleDestroyed creates a restriction.
enum class RestrictionType : std::int32_t {
    CastleDestroyed = 0,
    DamageAmountTaken = 1,
    UnitsLost = 2,
};

TORVANE_XML_ENUM(RestrictionType, CastleDestroyed, DamageAmountTaken, UnitsLost)

}  // namespace Torvane::Data
