#pragma once

#include <cstdint>

#include "engine/storage/xml_serializer.h"

namespace Torvane {

/// A side of the battle. The value is also the physics layer of the side's scene objects.
enum class Team : std::int32_t {
    Team1 = 11,  // the player, west
    Team2 = 12,  // the opponent, east
};

TORVANE_XML_ENUM(Team, Team1, Team2)

}  // namespace Torvane
