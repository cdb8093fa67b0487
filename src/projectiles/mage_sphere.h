#pragma once

#include "data/projectile_config.h"
#include "units/projectile.h"

namespace Torvane {

/// A mage sphere: its hit effects play for destroyDelay seconds.
class MageSphere : public Projectiles::Projectile {
public:
    void OnHit() override;
};

}  // namespace Torvane

namespace Torvane {

class MageSphereConfig : public ProjectileConfigOf<Torvane::MageSphere, SetUp::NewOnly> {};

}  // namespace Torvane
