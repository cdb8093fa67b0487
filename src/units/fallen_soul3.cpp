/*
 * Passes the hit and the death to the blast, which calls the base unit's versions itself; Init
 * runs the base first.
 */
#include "units/fallen_soul3.h"

namespace Torvane::Units {

void FallenSoul3::Init(const Config::BaseUnitConfig& config, Torvane::Team team, int level) {
    Unit::Init(config, team, level);
    blast.Init(*this);
}

void FallenSoul3::PerformAttack(IDamageable& target) { blast.PerformAttack(*this, target); }

void FallenSoul3::Kill(bool isGivingMoney) {
    (void)isGivingMoney;  // never a bounty
    blast.Kill(*this);
}

}  // namespace Torvane::Units
