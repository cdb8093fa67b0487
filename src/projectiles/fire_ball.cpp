/*
 * Handles the hit in the base class, then starts the delayed removal.
 */
#include "projectiles/fire_ball.h"

namespace Torvane::Projectiles {

void FireBall::OnHit() {
    Projectile::OnHit();
    StartDelayedRemoval(true);
}

}  // namespace Torvane::Projectiles
