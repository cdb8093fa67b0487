#pragma once

#include "data/projectile_config.h"
#include "units/projectile.h"

namespace Torvane::Projectiles {

/// The meteor spell's rock: the mesh hides on impact while the hit effects play; each
/// activation puts the mesh back in place and shows it.
class MeteorProjectile : public Projectile {
public:
    Engine::GameObject* meteorMesh = nullptr;  // editor

    void OnHit() override;
    void OnEnable() override;
};

}  // namespace Torvane::Projectiles

namespace Torvane {

class MeteorProjectileConfig : public ProjectileConfigOf<Projectiles::MeteorProjectile, SetUp::Always> {};

}  // namespace Torvane
