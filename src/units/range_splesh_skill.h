#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "units/range_attack_skill.h"
#include "data/stat.h"

namespace Torvane {

class IUnitRegistry;

/// A ranged attack that, on a fraction-scale roll of SpleshChance, fires the splash shot and
/// splashes a share of the Damage onto the enemy units around its latest target. Buildings and
/// castles are always shot with the normal projectile.
class RangeSpleshSkill : public Skills::RangeAttackSkill {
public:
    // Editor fields.
    ProjectileConfig* spleshProjectile = nullptr;
    ProjectileConfig* normalProjectile = nullptr;

    /// Throws when the unit lacks Damage, SpleshDamage, SpleshRadius or SpleshChance.
    void Init(Unit& owner) override;
    void Execute() override;
    void OnTargetReached(Projectiles::Projectile& projectile) override;

    /// The latest roll, in [0, 1].
    float Chance() const { return chance; }

private:
    Stat spleshDamagePercent;
    Stat spleshRadius;
    Stat spleshChance;
    Engine::Ref<IUnitRegistry> unitManager;
    float chance = 0.0f;
    std::vector<IDamageable*> inRadius;  // reused by every splash
};

}  // namespace Torvane
