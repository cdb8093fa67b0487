#pragma once

#include "data/projectile_config.h"
#include "units/projectile.h"

namespace Torvane {

/// A rocket; levels 2 and 3 are their own classes for the pool and behave the same.
class RocketLvl1 : public Projectiles::Projectile {
public:
    void OnHit() override;
};

}  // namespace Torvane

namespace Torvane {

class RocketConfigLvl1 : public ProjectileConfigOf<Torvane::RocketLvl1, SetUp::NewOnly> {};

}  // namespace Torvane
