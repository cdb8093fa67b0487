#pragma once

#include "data/base_building_config.h"

namespace Torvane {

/// A unit-producing building; adds nothing to the base.
class BarracksConfig : public Config::BaseBuildingConfig {};

/// The knights' tent; adds nothing to the base.
class KnightTentConfig : public Config::BaseBuildingConfig {};

}  // namespace Torvane
