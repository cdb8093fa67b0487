#pragma once

#include "units/skill.h"
#include "data/stat.h"

namespace Torvane {
class EffectConfig;
}

namespace Torvane::Skills {

/// The reaper's second skill: on a fraction-scale roll of CritChance it adds the part of a
/// critical hit above the ordinary damage, and flashes its weapon.
class CritSkill : public Skill {
public:
    /// Throws when the unit lacks CritChance, CritDamageMultiplier or Damage.
    void Init(Unit& owner) override;
    void Execute() override;

private:
    Stat chanceForCrit;
    Stat critDamageMultiplier;
    Stat damage;
    EffectConfig* critEffectConfig = nullptr;  // assets live for the whole run
};

}  // namespace Torvane::Skills
