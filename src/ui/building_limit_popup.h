#pragma once

#include "engine/core/behaviour.h"

namespace Torvane {

/// Marks the message that the user has reached the building limit (pooled).
class BuildingLimitPopup : public Engine::Behaviour {};

}  // namespace Torvane
