#pragma once

#include <cstdint>

#include "engine/storage/xml_serializer.h"

namespace Torvane::Config {

/// Groups the level variants of one unit; talents and passive abilities are given per kind.
enum class UnitKind : std::int32_t {
    Skeleton = 0,
    Ghost = 1,
    Death = 2,
    Knight = 3,
    Gryphon = 4,
    Angel = 5,
    AxeGirl = 6,
    FallenSoul = 7,
    Ballista = 8,
};

TORVANE_XML_ENUM(UnitKind, Skeleton, Ghost, Death, Knight, Gryphon, Angel, AxeGirl, FallenSoul, Ballista)

}  // namespace Torvane::Config
