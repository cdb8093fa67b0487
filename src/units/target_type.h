#pragma once

#include <cstdint>

#include "engine/storage/xml_serializer.h"

namespace Torvane {

/// What kind of target an IDamageable is. A unit's kind is set per template.
enum class TargetType : std::int32_t {
    GroundUnit = 0,
    AirUnit = 1,
    Building = 2,
    Castle = 3,
};

TORVANE_XML_ENUM(TargetType, GroundUnit, AirUnit, Building, Castle)

}  // namespace Torvane
