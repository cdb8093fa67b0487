#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"

namespace Torvane::Engine {
class GameObject;
class Prefab;
}  // namespace Torvane::Engine

/// Test scenes: drops a lightning where the player clicks on the ground plane.
class LightningManager : public Torvane::Engine::Behaviour {
public:
    static constexpr float kDropHeight = 15.0f;  // above the clicked point
    static constexpr float kLifetime = 1.5f;     // seconds

    const Torvane::Engine::Prefab* lightningTemplate = nullptr;  // editor
    Torvane::Engine::Vector3 coordinates;                        // not read

    void Update() override;

private:
    Torvane::Engine::Routine RemoveLater(Torvane::Engine::Ref<Torvane::Engine::GameObject> lightning);
};
