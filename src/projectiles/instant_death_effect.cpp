/*
 * Returns an ended effect to the pool, through a coroutine while its object is active and directly
 * when it is inactive.
 */
#include "projectiles/instant_death_effect.h"

#include "engine/core/game_object.h"

namespace Torvane {

void InstantDeathEffect::OnEnd() {
    if (gameObject().activeInHierarchy())
        StartCoroutine(ReturnAtEndOfFrame());
    else
        ReturnToPool();
}

Engine::Routine InstantDeathEffect::ReturnAtEndOfFrame() {
    co_await Engine::WaitForEndOfFrame();
    ReturnToPool();
}

}  // namespace Torvane
