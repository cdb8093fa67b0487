#pragma once

#include "data/projectile_config.h"
#include "units/projectile.h"

namespace Torvane::Projectiles {

/// A fire ball: its hit effects play for destroyDelay seconds.
class FireBall : public Projectile {
public:
    void OnHit() override;
};

}  // namespace Torvane::Projectiles

namespace Torvane {

class FireBallConfig : public ProjectileConfigOf<Torvane::Projectiles::FireBall, SetUp::NewOnly> {};

}  // namespace Torvane
