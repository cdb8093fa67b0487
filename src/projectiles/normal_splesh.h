#pragma once

#include "data/projectile_config.h"
#include "units/projectile.h"

namespace Torvane {

/// A splash shot: its hit effects play for destroyDelay seconds.
class NormalSplesh : public Projectiles::Projectile {
public:
    void OnHit() override;
};

}  // namespace Torvane

namespace Torvane {

class NormalSpleshConfig : public ProjectileConfigOf<Torvane::NormalSplesh, SetUp::NewOnly> {};

}  // namespace Torvane
