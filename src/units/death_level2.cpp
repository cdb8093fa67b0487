/*
 * Runs a second skill right after the unit's own attack step, against the same target.
 */
#include "units/death_level2.h"

#include <stdexcept>

#include "units/skill.h"

namespace Torvane {

void DeathLevel2::Init(const Config::BaseUnitConfig& config, Torvane::Team team, int level) {
    Unit::Init(config, team, level);
    if (!instantDeathSkill) throw std::invalid_argument("DeathLevel2::Init: " + name() + " has no instantDeathSkill");
    instantDeathSkill->Init(*this);
}

void DeathLevel2::Attack(IDamageable& attacked) {
    // Tested before the base call, so the second skill stays idle too when an attack is refused.
    if (!readyToAttack || !attacked.Alive() || !alive) return;
    Unit::Attack(attacked);
    instantDeathSkill->SetTarget(&attacked);
    instantDeathSkill->Execute();
}

}  // namespace Torvane
