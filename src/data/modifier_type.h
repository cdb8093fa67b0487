#pragma once

#include <cstdint>

#include "engine/storage/xml_serializer.h"

namespace Torvane {

/// How a stat modifier changes its stat.
enum class ModifierType : std::int32_t {
    Increase = 0,  // the modifier's value is added
    Multiply = 1,  // the stat is multiplied by the modifier's value
};

TORVANE_XML_ENUM(ModifierType, Increase, Multiply)

}  // namespace Torvane
