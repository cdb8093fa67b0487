#pragma once

#include <vector>

#include "engine/storage/json_record.h"
#include "data/warleader_id.h"

namespace Torvane::Warleaders {

/// The stored progress of one warleader.
struct WarleaderData {
    int Experience = 0;
    int Level = 0;
    WarleaderId Id = WarleaderId::Warleader1;
};

TORVANE_JSON_RECORD(WarleaderData, Experience, Level, Id)

/// What "user_warleader" holds.
struct WarleadersData {
    std::vector<WarleaderData> Warleaders;
};

TORVANE_JSON_RECORD(WarleadersData, Warleaders)

}  // namespace Torvane::Warleaders
