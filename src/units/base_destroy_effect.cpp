/*
 * A destroy effect runs from Init through a timed wait to deactivation, and deactivation by
 * whatever cause puts it in the pool. OnEnable and OnDisable share the pooled flag, which limits
 * each use to one return.
 */
#include "units/base_destroy_effect.h"

#include "core/pool.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Torvane {

void BaseDestroyEffect::Init(Engine::Transform& target) {
    transform().SetPosition(target.position());
    gameObject().SetActive(true);
    if (gameObject().activeInHierarchy()) StartCoroutine(DeactivateLater());
}

Engine::Routine BaseDestroyEffect::DeactivateLater() {
    co_await Engine::WaitForSeconds(kLifetime);
    gameObject().SetActive(false);
}

void BaseDestroyEffect::OnEnable() { pooled = false; }

void BaseDestroyEffect::OnDisable() {
    if (pooled) return;
    // The flag is set before SetActive and Put, so a nested OnDisable returns at once and the
    // object is not filed twice.
    pooled = true;
    // Deactivated with a parent: stay inactive when that parent comes back.
    if (gameObject().activeSelf()) gameObject().SetActive(false);
    Core::Pool::I().Put(this);
}

}  // namespace Torvane
