#pragma once

#include "data/unit_config_of.h"
#include "units/fallen_soul_blast.h"
#include "units/unit.h"

namespace Torvane::Units {

/// A self-destroying attacker of level 1 (see FallenSoulBlast).
class FallenSoul1 final : public Unit {
public:
    FallenSoulBlast blast;  // editor fields: particles, deathEffectConfig

    void Init(const Config::BaseUnitConfig& config, Torvane::Team team, int level = 1) override;
    void PerformAttack(IDamageable& target) override;
    void Kill(bool isGivingMoney = true) override;
};

}  // namespace Torvane::Units

namespace Torvane::Config {

class FallenSoul1Config : public UnitConfigOf<Units::FallenSoul1> {};

}  // namespace Torvane::Config
