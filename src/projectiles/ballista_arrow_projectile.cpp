/*
 * Runs the shared hit handling on arrival, then starts the delayed removal.
 */
#include "projectiles/ballista_arrow_projectile.h"

namespace Torvane::Projectiles {

void BallistaArrowProjectile::OnHit() {
    Projectile::OnHit();
    StartDelayedRemoval(false);
}

}  // namespace Torvane::Projectiles
