#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/prefab.h"
#include "engine/math/quaternion.h"

namespace Torvane {
class Building;
}

namespace Torvane::Buildings {

/// A small building that does something once, when it is destroyed. The barrel component
/// sits on the building's own object and listens for its OnDestroyed (the subscription dies
/// with the barrel).
class Barrel : public Engine::Behaviour {
public:
    Torvane::Building* building = nullptr;  // editor: the barrel's own building
    Engine::Prefab destroyEffectTemplate;   // editor

protected:
    /// What the barrel does when its building is destroyed.
    virtual void OnBuildingDestroyed() = 0;
    /// Subscribes to the building's OnDestroyed; logs a barrel without a building.
    void SubscribeToBuilding();
    /// The destroy effect at the barrel's position; logs a barrel without a template.
    void SpawnDestroyEffect(Engine::Quaternion rotation = Engine::Quaternion::identity());

private:
    void HandleDestroyed();

    bool subscribed = false;
    bool fired = false;  // a barrel goes off once
};

}  // namespace Torvane::Buildings
