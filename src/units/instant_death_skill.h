#pragma once

#include "units/skill.h"
#include "data/stat.h"

namespace Torvane {
class EffectConfig;
}

namespace Torvane::Skills {

/// The death unit's second skill: on a fraction-scale roll of ChanceForInstantKill a ground
/// unit takes a blow no armour survives. Air units, buildings and castles are immune.
class InstantDeathSkill : public Skill {
public:
    /// Far above any health, and large enough that 20 points of armour less still kill.
    static constexpr float kKillingBlow = 2147483648.0f;

    /// Throws when the unit lacks ChanceForInstantKill.
    void Init(Unit& owner) override;
    void Execute() override;

private:
    Stat chanceForKill;
    EffectConfig* deathEffectConfig = nullptr;  // assets live for the whole run
};

}  // namespace Torvane::Skills
