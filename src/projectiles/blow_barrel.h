#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "projectiles/barrel.h"

namespace Torvane {
class IDamageable;
class UnitManager;
}  // namespace Torvane

namespace Torvane::Buildings {

/// Explodes when destroyed: every Team2 unit within the building configuration's
/// attackRange (ground-plane distance) takes the configuration's damage.
class BlowBarrel : public Barrel {
public:
    Engine::Vector3 destroyEffectEulers{-90.0f, 0.0f, 0.0f};

    void Start() override;

protected:
    void OnBuildingDestroyed() override;

private:
    Engine::Ref<UnitManager> unitManager;
};

}  // namespace Torvane::Buildings
