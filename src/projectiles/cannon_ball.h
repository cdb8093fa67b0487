#pragma once

#include "data/projectile_config.h"
#include "engine/core/routine.h"
#include "units/projectile.h"

namespace Torvane::Projectiles {

/// A cannon ball: the ball's mesh hides on arrival while the hit effects play, and shows
/// again before the ball goes back to the pool (and whenever it is activated, so a ball
/// put away early still comes back whole).
class CannonBall : public Projectile {
public:
    Engine::GameObject* cannonBall = nullptr;  // the ball's mesh, editor

    void OnHit() override;
    void OnEnable() override;

private:
    Engine::Routine Removal();
};

}  // namespace Torvane::Projectiles

namespace Torvane {

class CannonBallConfig : public ProjectileConfigOf<Projectiles::CannonBall, SetUp::Always> {};

}  // namespace Torvane
