#pragma once

#include <memory>
#include <vector>

#include "data/warleader.h"

namespace Torvane::Warleaders {

/// The player's warleaders, one per WarleaderId.
struct UserWarleaders {
    std::vector<std::shared_ptr<Warleader>> Warleaders;
};

}  // namespace Torvane::Warleaders
