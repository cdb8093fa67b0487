#pragma once

#include <cstdint>

#include "engine/storage/xml_serializer.h"

namespace Torvane::Config {

/// Every building kind; level documents name them in Buildings and RewardBuildings.
enum class BuildingType : std::int32_t {
    Tent = 0,
    GryphonAviary = 1,
    AltarOfKings = 2,
    BallistaAngar = 3,
    AxeBarrack = 4,
    AltarOfDarkness = 5,
    FallenSoulAviary = 6,
    Graveyard = 7,
    SpiritTower = 8,
    GoldBarrel = 9,
    DirtBarrel = 10,
    BlowBarrel = 11,
    Hammer = 12,
    MageTower = 13,
    RocketScience = 14,
};

TORVANE_XML_ENUM(BuildingType,
                 Tent, GryphonAviary, AltarOfKings, BallistaAngar, AxeBarrack, AltarOfDarkness, FallenSoulAviary,
                 Graveyard, SpiritTower, GoldBarrel, DirtBarrel, BlowBarrel, Hammer, MageTower, RocketScience)

}  // namespace Torvane::Config
