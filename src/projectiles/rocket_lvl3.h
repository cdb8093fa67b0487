#pragma once

#include "data/projectile_config.h"
#include "projectiles/rocket_lvl1.h"

namespace Torvane {

/// A level 3 rocket: a rocket of its own class, so the pool keeps the levels apart.
class RocketLvl3 : public RocketLvl1 {};

class RocketConfigLvl3 : public ProjectileConfigOf<RocketLvl3, SetUp::NewOnly> {};

}  // namespace Torvane
