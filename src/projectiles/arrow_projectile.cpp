/*
 * Lets the base class handle the hit first, then destroys the arrow without delay.
 */
#include "projectiles/arrow_projectile.h"

namespace Torvane::Projectiles {

void ArrowProjectile::OnHit() {
    Projectile::OnHit();
    Destroy();
}

}  // namespace Torvane::Projectiles
