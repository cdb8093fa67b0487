/*
 * Gives each unit variant a fixed number and registers its name for XML.
 */
#pragma once

#include <cstdint>

#include "engine/storage/xml_serializer.h"

namespace Torvane::Data {

/// Every unit variant. The XML text is the member name; the number is what gets stored.
enum class UnitType : std::int32_t {
    // Numbers run on from one unit to the next, so a variant slipped in here would shift the later
    // ones and change what stored numbers mean; a new one takes the next free number, 27.
    Skeleton1 = 0,
    Skeleton2 = 1,
    Skeleton3 = 2,
    Skeleton4 = 3,
    Gryphon1 = 4,
    Gryphon2 = 5,
    Gryphon3 = 6,
    Knight1 = 7,
    Knight2 = 8,
    Knight3 = 9,
    Knight4 = 10,
    Knight5 = 11,
    Angel1 = 12,
    Angel2 = 13,
    Angel3 = 14,
    Death1 = 15,
    Death2 = 16,
    Ghost1 = 17,
    Ghost2 = 18,
    Ghost3 = 19,
    AxeGirl1 = 20,
    AxeGirl2 = 21,
    AxeGirl3 = 22,
    FallenSoul1 = 23,
    FallenSoul2 = 24,
    FallenSoul3 = 25,
    Ballista1 = 26,
};

// Must list the same names as the enum above.
TORVANE_XML_ENUM(UnitType,
                 Skeleton1, Skeleton2, Skeleton3, Skeleton4, Gryphon1, Gryphon2, Gryphon3, Knight1, Knight2,
                 Knight3, Knight4, Knight5, Angel1, Angel2, Angel3, Death1, Death2, Ghost1, Ghost2, Ghost3,
                 AxeGirl1, AxeGirl2, AxeGirl3, FallenSoul1, FallenSoul2, FallenSoul3, Ballista1)

}  // namespace Torvane::Data
