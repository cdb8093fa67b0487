/*
 * Turns the held pan keys into one step of the rig's z per update, with the length of the hold
 * choosing between two speeds.
 */
#include "player/camera_key_pan.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "player/camera_speed_session.h"

namespace Torvane {

void CameraKeyPan::Update() {
    using Engine::Input;
    using Engine::KeyCode;
    Engine::Transform* rig = camTr.Get();
    const bool left = Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A);
    const bool right = Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D);
    // Opposite keys held together count as no key, so the hold time restarts too.
    if (locked || !rig || left == right) {
        heldSeconds = 0.0f;
        return;
    }
    const CameraMoverSettings& values = CameraSpeedSession::Effective(settings);
    const float dt = Engine::Time::unscaledDeltaTime();
    heldSeconds += dt;
    const float speed = heldSeconds >= values.timeUntillBoost ? values.boostedSpeed : values.speed;
    // The field's z runs left to right on the screen.
    Engine::Vector3 p = rig->position();
    // The limits are sorted because std::clamp needs low <= high: minZ 5 with maxZ -5 still keeps
    // z within -5..5.
    p.z = std::clamp(p.z + (right ? 1.0f : -1.0f) * speed * dt, std::min(minZ, maxZ), std::max(minZ, maxZ));
    rig->SetPosition(p);
}

}  // namespace Torvane
