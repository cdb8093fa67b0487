#pragma once

#include <cstdint>

#include "engine/storage/xml_serializer.h"

namespace Torvane {

/// The two playable races; None marks a side without one (the tutorial's absent opponent).
enum class Race : std::int32_t {
    None = 0,
    Kingdom = 1,
    Immortals = 2,
};

TORVANE_XML_ENUM(Race, None, Kingdom, Immortals)

}  // namespace Torvane
