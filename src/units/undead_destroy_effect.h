#pragma once

#include "units/base_destroy_effect.h"

namespace Torvane {

/// The rubble of an Immortals building.
class UndeadDestroyEffect : public BaseDestroyEffect {};

}  // namespace Torvane
