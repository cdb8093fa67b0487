/*
 * Turns a left click into a timed lightning object: Update casts the click through the main camera
 * onto the plane y = 0, spawns the template above the hit, and leaves its removal to a coroutine.
 */
#include "projectiles/lightning_manager.h"

#include "engine/render/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/math/plane.h"
#include "engine/math/quaternion.h"
#include "engine/math/ray.h"
#include "engine/core/world.h"

using namespace Torvane::Engine;

void LightningManager::Update() {
    if (!lightningTemplate || !Input::GetMouseButtonDown(0)) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    Ray ray = camera->ScreenPointToRay(Input::mousePosition());
    Plane ground(Vector3::up(), Vector3::zero());
    float enter = 0.0f;
    if (!ground.Raycast(ray, enter)) return;
    // A click on the ground at (4, 0, 7) spawns the lightning at (4, 15, 7).
    Vector3 point = ray.GetPoint(enter) + Vector3::up() * kDropHeight;
    GameObject& lightning = World::Instantiate(*lightningTemplate, point, Quaternion::identity());
    StartCoroutine(RemoveLater(Ref<GameObject>(lightning)));
}

Routine LightningManager::RemoveLater(Ref<GameObject> lightning) {
    co_await WaitForSeconds(kLifetime);
    World::Destroy(lightning.Get());
}
