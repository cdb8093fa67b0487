#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace Torvane {

class BotBuildPoint;

/// A scripted build order: each step names a place (its Point) and the building to put there
/// (its BuildingConfig), in the order the bot builds them.
struct BotStrategy {
    std::vector<Engine::Ref<BotBuildPoint>> buildSteps;
};

}  // namespace Torvane
