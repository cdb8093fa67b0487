/*
 * Shared base of the barrels: the derived class calls SubscribeToBuilding once its building is
 * set, and the building's destruction event then runs OnBuildingDestroyed through a guard that
 * lets it through a single time.
 */
#include "projectiles/barrel.h"

#include "buildings/building.h"
#include "engine/core/debug.h"
#include "engine/core/delegate.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Torvane::Buildings {

void Barrel::SubscribeToBuilding() {
    if (subscribed) return;
    if (!building) {
        Engine::Debug::LogError("Barrel '{}': the field building is not set; the barrel never goes off",
                                gameObject().name);
        return;
    }
    building->OnDestroyed.Subscribe(Engine::Delegate(this, &Barrel::HandleDestroyed));
    // Set only after a real subscription, so a call made without a building can be repeated later.
    subscribed = true;
}

void Barrel::HandleDestroyed() {
    if (fired) return;
    // Set before the hook runs, so a repeated event during it is ignored.
    fired = true;
    OnBuildingDestroyed();
}

void Barrel::SpawnDestroyEffect(Engine::Quaternion rotation) {
    if (destroyEffectTemplate.empty()) {
        Engine::Debug::LogError("Barrel '{}': the field destroyEffectTemplate is not set", gameObject().name);
        return;
    }
    Engine::World::Instantiate(destroyEffectTemplate, transform().position(), rotation);
}

}  // namespace Torvane::Buildings
