#pragma once

#include "engine/core/prefab.h"
#include "projectiles/barrel.h"

namespace Torvane::Buildings {

/// Leaves a patch of dirt when destroyed: an area that slows Team2 units inside it by the
/// current level's Damage, for the current level's Delay in seconds.
class DirtBarrel : public Barrel {
public:
    Engine::Prefab dirtTemplate;  // editor: an AreaAffector

    void Start() override;

protected:
    void OnBuildingDestroyed() override;
};

}  // namespace Torvane::Buildings
