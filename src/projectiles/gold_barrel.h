#pragma once

#include "engine/core/ref.h"
#include "projectiles/barrel.h"

namespace Torvane {
class IGoldManager;
}

namespace Torvane::Buildings {

/// Pays the player when destroyed: the GoldIncome of the building configuration's first
/// level goes to Team1, whichever side destroyed it.
class GoldBarrel : public Barrel {
public:
    void Awake() override;
    void Start() override;

protected:
    void OnBuildingDestroyed() override;

private:
    Engine::Ref<Torvane::IGoldManager> goldManager;
};

}  // namespace Torvane::Buildings
