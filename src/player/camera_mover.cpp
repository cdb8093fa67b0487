/*
 * Turns a finger drag into steps of the camera's z. Each update settles whether moving is allowed,
 * then whether a press was seen, and then projects the touch's previous and current screen points
 * onto a plane and applies the z difference, cut at the limits. The limit flags are taken before
 * the step, so they describe the position the update started from.
 */
#include "player/camera_mover.h"

#include <algorithm>

#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "engine/render/camera.h"
#include "engine/core/input.h"
#include "engine/core/transform.h"
#include "player/user_controller.h"

namespace Torvane {

void CameraMover::Awake() {
    if (auto* controller = Core::State::AppStateController::I(); controller && controller->CurrentState())
        controller->CurrentState()->GetManagerHolder().AddManager(this);
}

void CameraMover::Update() {
    if (UserController* user = userController.Get()) {
        canMove = !user->IsRaycastUI();
        if (!canMove) return;
    } else if (!canMove) {
        return;
    }

    // Only a drag that began as a press the mover saw pans the camera.
    if (Engine::Input::GetMouseButtonDown(0)) firstTouchInScrollArea = true;
    if (!firstTouchInScrollArea) return;
    // The update that sees the release still runs on; later ones stop at the check above until a
    // new press.
    if (Engine::Input::GetMouseButtonUp(0)) firstTouchInScrollArea = false;

    if (Engine::Input::touchCount() > 0) plane = Engine::Plane(transform().up(), transform().position());

    Engine::Transform* moved = camTr.Get();
    if (!moved) return;
    const float z = moved->position().z;
    isBlockedRight = z <= minZ;
    isBlockedLeft = z >= maxZ;

    if (Engine::Input::touchCount() == 0 || !canMove) return;

    const Engine::Touch touch = Engine::Input::GetTouch(0);
    if (touch.phase == Engine::TouchPhase::Moved) {
        float step = StepAlongField(touch.position - touch.deltaPosition, touch.position);
        // A step never carries the camera past a limit, so a fast swipe stops at it.
        if (step < 0.0f) step = isBlockedRight ? 0.0f : std::max(step, minZ - z);
        // With z 9 and maxZ 10 a step of 3 is cut to 1; at z 10 it becomes 0.
        if (step > 0.0f) step = isBlockedLeft ? 0.0f : std::min(step, maxZ - z);
        moved->SetPosition(moved->position() + Engine::Vector3(0.0f, 0.0f, step));
        inertZ = step;
    } else if (touch.phase == Engine::TouchPhase::Stationary) {
        inertZ = 0.0f;
    }
}

// Previous minus current: a finger going from ground z 4 to z 6 gives -2, which brings the same
// ground back under it. Without a camera, or when either ray misses the plane, the step is 0.
float CameraMover::StepAlongField(Engine::Vector2 previous, Engine::Vector2 current) const {
    const Engine::Camera* camera = Camera.Get();
    if (!camera) return 0.0f;
    const Engine::Ray previousRay = camera->ScreenPointToRay(previous);
    const Engine::Ray currentRay = camera->ScreenPointToRay(current);
    float previousEnter = 0.0f;
    float currentEnter = 0.0f;
    if (!plane.Raycast(previousRay, previousEnter) || !plane.Raycast(currentRay, currentEnter)) return 0.0f;
    return (previousRay.GetPoint(previousEnter) - currentRay.GetPoint(currentEnter)).z;
}

}  // namespace Torvane
