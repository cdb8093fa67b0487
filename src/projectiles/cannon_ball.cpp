/*
 * On arrival hides the ball's mesh, waits destroyDelay, then detaches, shows the mesh and ends the
 * projectile.
 */
#include "projectiles/cannon_ball.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Torvane::Projectiles {

void CannonBall::OnHit() {
    Projectile::OnHit();
    if (cannonBall) cannonBall->SetActive(false);
    // An inactive ball starts no removal; OnEnable shows its mesh again on the next activation.
    if (gameObject().activeInHierarchy()) StartCoroutine(Removal());
}

void CannonBall::OnEnable() {
    Projectile::OnEnable();
    if (cannonBall) cannonBall->SetActive(true);
}

Engine::Routine CannonBall::Removal() {
    co_await Engine::WaitForSeconds(destroyDelay);
    transform().SetParent(nullptr, true);
    if (cannonBall) cannonBall->SetActive(true);
    Destroy();
}

}  // namespace Torvane::Projectiles
