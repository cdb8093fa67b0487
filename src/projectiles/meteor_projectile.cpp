/*
 * Both overrides run the base step first and accept an unset mesh. Because the object is pooled,
 * what OnHit hides has to be restored by OnEnable before the next flight.
 */
#include "projectiles/meteor_projectile.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Torvane::Projectiles {

void MeteorProjectile::OnHit() {
    Projectile::OnHit();
    if (meteorMesh) meteorMesh->SetActive(false);
    StartDelayedRemoval(true);
}

void MeteorProjectile::OnEnable() {
    Projectile::OnEnable();
    if (meteorMesh) {
        meteorMesh->transform().SetLocalPosition(Engine::Vector3::zero());
        meteorMesh->SetActive(true);
    }
}

}  // namespace Torvane::Projectiles
