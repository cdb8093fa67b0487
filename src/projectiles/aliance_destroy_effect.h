#pragma once

#include "projectiles/base_destroy_effect.h"

namespace Torvane {

/// The rubble of a Kingdom building or of a ballista.
class AlianceDestroyEffect : public BaseDestroyEffect {};

}  // namespace Torvane
