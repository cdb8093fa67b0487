#pragma once

#include "units/base_destroy_effect.h"

namespace Torvane {

/// The rubble of a Kingdom building or of a ballista.
class AlianceDestroyEffect : public BaseDestroyEffect {};

}  // namespace Torvane
