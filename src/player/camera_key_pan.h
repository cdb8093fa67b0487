#pragma once

#include "engine/core/ref.h"
#include "player/user_ability.h"

namespace Torvane::Engine {
class Transform;
}

namespace Torvane {

struct CameraMoverSettings;

/// Pans the battle camera along the field with the keyboard (left and right arrows, or A and
/// D) on a desktop: `speed` world units per second, `boostedSpeed` once a key has been held
/// for `timeUntillBoost` seconds, within the camera mover's limits. The speeds are the
/// session's camera settings (CameraSpeedSession), which the camera-speed panel edits.
/// Real time: a paused or slowed battle pans as fast.
class CameraKeyPan : public Core::UserAbility {
public:
    // Editor fields.
    Engine::Ref<Engine::Transform> camTr;
    const CameraMoverSettings* settings = nullptr;  // the asset; the session's values win
    float minZ = 0.0f;
    float maxZ = 0.0f;

    void Unlock() override { locked = false; }
    void Lock() override {
        locked = true;
        heldSeconds = 0.0f;
    }
    bool Locked() const { return locked; }
    /// Seconds the current pan has lasted (0 when no key is held).
    float HeldSeconds() const { return heldSeconds; }

    void Update() override;

private:
    bool locked = true;
    float heldSeconds = 0.0f;
};

}  // namespace Torvane
