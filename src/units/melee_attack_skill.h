#pragma once

#include <optional>

#include "units/skill.h"
#include "data/stat.h"

namespace Torvane {
class EffectConfig;
}

namespace Torvane::Skills {

/// Hits the target at once with the unit's Damage; with Vampirism the attacker heals by a
/// share of the damage when it hit a unit.
class MeleeAttackSkill : public Skill {
public:
    /// Throws when the unit has no Damage stat.
    void Init(Unit& owner) override;
    void Execute() override;

    float DamageValue() const { return damage.Value; }

private:
    Stat damage;
    std::optional<Stat> vampirism;
    EffectConfig* vampirismEffectConfig = nullptr;  // assets live for the whole run
};

}  // namespace Torvane::Skills
