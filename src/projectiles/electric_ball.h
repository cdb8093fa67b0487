#pragma once

#include "data/projectile_config.h"
#include "units/projectile.h"

namespace Torvane::Projectiles {

/// A lightning ball: its hit effects play for destroyDelay seconds.
class ElectricBall : public Projectile {
public:
    void OnHit() override;
};

}  // namespace Torvane::Projectiles

namespace Torvane {

class ElectricBallConfig : public ProjectileConfigOf<Torvane::Projectiles::ElectricBall, SetUp::NewOnly> {};

}  // namespace Torvane
