#pragma once

#include "data/projectile_config.h"
#include "projectiles/rocket_lvl1.h"

namespace Torvane {

/// A level 2 rocket: a rocket of its own class, so the pool keeps the levels apart.
class RocketLvl2 : public RocketLvl1 {};

class RocketConfigLvl2 : public ProjectileConfigOf<RocketLvl2, SetUp::NewOnly> {};

}  // namespace Torvane
