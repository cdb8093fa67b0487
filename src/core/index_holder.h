#pragma once

#include <vector>

#include "engine/storage/json_record.h"

namespace Torvane {

/// Which buildings of a race's standard list form the player's set, stored as
/// {"indexes":[0,1,2]}.
struct IndexHolder {
    std::vector<int> indexes;
};

TORVANE_JSON_RECORD(IndexHolder, indexes)

}  // namespace Torvane
