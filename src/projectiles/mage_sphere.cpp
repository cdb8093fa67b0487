/*
 * On hit, schedules the removal first, then runs the base attachment and hit effects.
 */
#include "projectiles/mage_sphere.h"

namespace Torvane {

void MageSphere::OnHit() {
    if (gameObject().activeInHierarchy()) StartDelayedRemoval(true);
    Projectile::OnHit();
}

}  // namespace Torvane
