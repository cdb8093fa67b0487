#pragma once

#include "engine/core/event.h"
#include "engine/math/plane.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "player/user_ability.h"

namespace Torvane::Engine {
class Camera;
class Transform;
}  // namespace Torvane::Engine

namespace Torvane {

struct CameraMoverSettings;
class UserController;

/// Pans the battle camera along the battlefield (world z) with a finger: the ground under
/// the finger follows the finger. Registered in the battle's manager registry when created.
class CameraMover : public Core::UserAbility {
public:
    Engine::Event<float> OnCameraMove;  // never raised
    Engine::Event<> OnCameraStop;       // never raised

    // Editor fields.
    Engine::Ref<Engine::Camera> Camera;
    Engine::Ref<Engine::Transform> camTr;           // what is moved
    const CameraMoverSettings* settings = nullptr;  // not read: the debug speed screen reads it
    /// When set, the mover follows the pointer instead of Lock and Unlock: it stands still
    /// while the pointer is over the interface and may move otherwise.
    Engine::Ref<UserController> userController;
    float delta = 0.0f;    // not read
    float minZ = 0.0f;     // the camera's z never goes below this by dragging
    float maxZ = 0.0f;     // nor above this
    float gravity = 0.0f;  // not read
    float dead = 0.0f;     // not read
    float speed = 60.0f;   // not read

    void Unlock() override { canMove = true; }
    void Lock() override { canMove = false; }
    void ContinueMoving() { canMove = true; }
    void StopMoving() { canMove = false; }

    void Awake() override;
    void Update() override;

    bool CanMove() const { return canMove; }
    bool IsBlockedRight() const { return isBlockedRight; }
    bool IsBlockedLeft() const { return isBlockedLeft; }
    /// The z step applied last (0 once the finger rests).
    float InertZ() const { return inertZ; }

private:
    float StepAlongField(Engine::Vector2 previous, Engine::Vector2 current) const;

    Engine::Plane plane;
    bool isBlockedRight = false;  // at or below minZ
    bool isBlockedLeft = false;   // at or above maxZ
    bool canMove = true;
    float inertZ = 0.0f;
    bool firstTouchInScrollArea = false;  // the press that started this drag was seen
};

}  // namespace Torvane
