#pragma once

#include <utility>
#include <vector>

#include "buildings/building_attack.h"

namespace Torvane::Engine {
class Transform;
}

namespace Torvane::Projectiles {
class Projectile;
}

namespace Torvane {

class ProjectileConfig;

/// Shoots the projectile of the tower's level; the level's Damage lands when it arrives.
class RangeBuildingAttack : public BuildingAttack {
public:
    // Editor fields.
    Engine::Transform* launchPoint = nullptr;             // the tower's own tree; the attack itself without one
    std::vector<ProjectileConfig*> projectileConfigs;     // one per level; assets live for the whole run

    void Init() override;
    void OnDestroy() override;
    void Update() override { UpdateState(); }

    /// Shots that have not arrived yet.
    std::size_t ShotsInFlight() const { return targetsCache.size(); }

private:
    void Attack(IDamageable& target);
    void OnTargetReached(Projectiles::Projectile& projectile);

    // One entry per shot in flight: a few at a time, so a flat list with kept capacity.
    std::vector<std::pair<Projectiles::Projectile*, Engine::Ref<IDamageable>>> targetsCache;
    bool subscribed = false;
};

}  // namespace Torvane
