#pragma once

#include "projectiles/base_destroy_effect.h"

namespace Torvane {

/// The rubble of an Immortals building.
class UndeadDestroyEffect : public BaseDestroyEffect {};

}  // namespace Torvane
