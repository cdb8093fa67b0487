/*
 * Runs the base hit handling, then starts the removal timer; levels 2 and 3 inherit this.
 */
#include "projectiles/rocket_lvl1.h"

namespace Torvane {

void RocketLvl1::OnHit() {
    Projectile::OnHit();
    StartDelayedRemoval(true);
}

}  // namespace Torvane
