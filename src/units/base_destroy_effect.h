#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace Torvane::Engine {
class Transform;
}

namespace Torvane {

/// The rubble of a destroyed building: shown at the building for 3 seconds of scaled time,
/// then deactivated, which files it in the pool under its concrete class (once per use).
class BaseDestroyEffect : public Engine::Behaviour {
public:
    static constexpr float kLifetime = 3.0f;  // seconds

    /// Moves to the target's position, activates and starts the 3-second timer.
    virtual void Init(Engine::Transform& target);

    bool IsInPool() const { return pooled; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine DeactivateLater();

    bool pooled = false;
};

}  // namespace Torvane
