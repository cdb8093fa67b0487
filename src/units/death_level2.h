#pragma once

#include "data/unit_config_of.h"
#include "units/unit.h"

namespace Torvane {

/// A reaper: besides its attack skill it carries a second skill (the instant-death roll)
/// that acts at the start of every attack, before the hit of the animation.
class DeathLevel2 final : public Unit {
public:
    Skills::Skill* instantDeathSkill = nullptr;  // editor; required

    /// The unit's Init, then the second skill's. Throws when there is no second skill.
    void Init(const Config::BaseUnitConfig& config, Torvane::Team team, int level = 1) override;
    /// Only when ready, alive and against a living target: the unit's attack, then the
    /// second skill at once.
    void Attack(IDamageable& target) override;
};

}  // namespace Torvane

namespace Torvane::Config {

class DeathLevel2Config : public UnitConfigOf<DeathLevel2> {};

}  // namespace Torvane::Config
