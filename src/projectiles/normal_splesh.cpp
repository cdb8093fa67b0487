/*
 * On hit, runs the base hit handling, then detaches and deactivates after destroyDelay.
 */
#include "projectiles/normal_splesh.h"

namespace Torvane {

void NormalSplesh::OnHit() {
    Projectile::OnHit();
    StartDelayedRemoval(true);
}

}  // namespace Torvane
