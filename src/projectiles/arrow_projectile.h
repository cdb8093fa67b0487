#pragma once

#include "data/projectile_config.h"
#include "units/projectile.h"

namespace Torvane::Projectiles {

/// An arrow: it vanishes as soon as it arrives.
class ArrowProjectile : public Projectile {
public:
    void OnHit() override;
};

}  // namespace Torvane::Projectiles

namespace Torvane {

class ArrowConfig : public ProjectileConfigOf<Torvane::Projectiles::ArrowProjectile, SetUp::NewOnly> {};

}  // namespace Torvane
