#pragma once

#include <cstdint>

#include "engine/storage/xml_serializer.h"

namespace Torvane::Data {

/// Every spell. The XML text is the member name.
enum class SpellType : std::int32_t {
    Arrows = 0,
    Meteor = 1,
    Ice = 2,
    Lightninging = 3,
    Coruption = 4,
    Defense = 5,
};

TORVANE_XML_ENUM(SpellType, Arrows, Meteor, Ice, Lightninging, Coruption, Defense)

}  // namespace Torvane::Data
