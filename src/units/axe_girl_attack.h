#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "units/range_attack_skill.h"
#include "data/stat.h"

namespace Torvane::Engine {
class ParticleSystem;
}

namespace Torvane::Skills {

/// The axe thrower: each throw at the same target raises the attack rate (up to
/// maxAttackRate); the first throws also shorten AttackDelay and quicken AttackSpeed. A new
/// target starts again at rate 1 with the two stats back at their start values.
class AxeGirlAttack : public RangeAttackSkill {
public:
    static constexpr int kHandEffectsNeeded = 7;

    // Editor fields.
    std::vector<Engine::ParticleSystem*> handEffects;  // at least seven
    Engine::ParticleSystem* auraLvl2Effect = nullptr;
    Engine::ParticleSystem* auraLvl3Effect = nullptr;
    int maxAttackRate = 3;

    /// Throws when the unit lacks Damage, AxeGirlAttackDelayBoost or AxeGirldAttackSpeedBoost.
    /// Keeps the last target and the rate: a reused thrower goes on from where it was.
    void Init(Unit& owner) override;
    void Execute() override;
    void OnTargetReached(Projectiles::Projectile& projectile) override;

    int AttackRate() const { return attackRate; }
    IDamageable* LastTarget() const { return lastTarget.Get(); }

private:
    void StopAllEffects();

    Engine::Ref<IDamageable> lastTarget;
    Stat attackDelayBoost;
    Stat attackSpeedBoost;
    int attackRate = 0;
};

}  // namespace Torvane::Skills
