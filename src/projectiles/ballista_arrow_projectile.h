#pragma once

#include "data/projectile_config.h"
#include "units/projectile.h"

namespace Torvane::Projectiles {

/// A ballista bolt: it stays stuck in its target for destroyDelay seconds.
class BallistaArrowProjectile : public Projectile {
public:
    void OnHit() override;
};

}  // namespace Torvane::Projectiles

namespace Torvane {

class BallistaArrowProjectileConfig : public ProjectileConfigOf<Torvane::Projectiles::BallistaArrowProjectile, SetUp::NewOnly> {};

}  // namespace Torvane
