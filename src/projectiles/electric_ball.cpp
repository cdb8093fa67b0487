/*
 * Runs the base hit handling first, then starts the delayed removal.
 */
#include "projectiles/electric_ball.h"

namespace Torvane::Projectiles {

void ElectricBall::OnHit() {
    Projectile::OnHit();
    StartDelayedRemoval(true);
}

}  // namespace Torvane::Projectiles
