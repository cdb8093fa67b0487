#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "units/skill.h"
#include "data/stat.h"

namespace Torvane {
class EffectConfig;
class ProjectileConfig;
}  // namespace Torvane

namespace Torvane::Engine {
class Transform;
}

namespace Torvane::Projectiles {
class Projectile;
}

namespace Torvane::Skills {

/// Fires a projectile at the target; the damage (with an optional critical hit on the percent
/// scale, and vampirism) lands when the projectile arrives.
class RangeAttackSkill : public Skill {
public:
    // Editor fields.
    ProjectileConfig* projectileConfig = nullptr;  // assets live for the whole run
    Engine::Transform* launchPoint = nullptr;      // on the unit's own object tree

    /// Throws when the unit has no Damage stat.
    void Init(Unit& owner) override;
    void Execute() override;
    /// The projectile's callback: deals the hit to the target it was fired at.
    virtual void OnTargetReached(Projectiles::Projectile& projectile);

    float DamageValue() const { return damage.Value; }
    /// Projectiles in flight that this skill still waits for.
    std::size_t ProjectilesInFlight() const { return targetsCache.size(); }

protected:
    /// Records the projectile's target, replacing a stale entry of the same projectile.
    void RememberTarget(Projectiles::Projectile& projectile, IDamageable* victim);
    /// The target recorded for the projectile, left in the record; null as below.
    IDamageable* TargetOf(const Projectiles::Projectile& projectile) const;
    /// The target recorded for the projectile, removed from the record; null when the
    /// projectile is unknown or its target is gone.
    IDamageable* TakeTarget(Projectiles::Projectile& projectile);
    /// Where projectiles start: the launch point, or the skill's own object without one.
    Engine::Transform& LaunchTransform();

    Stat damage;
    std::optional<Stat> vampirism;
    std::optional<Stat> critChance;
    std::optional<Stat> critDamageMultiplier;
    EffectConfig* vampirismEffectConfig = nullptr;

private:
    // One entry per projectile in flight: a few at a time, so a flat list with kept capacity.
    std::vector<std::pair<Projectiles::Projectile*, Engine::Ref<IDamageable>>> targetsCache;
};

}  // namespace Torvane::Skills
