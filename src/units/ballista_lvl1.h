#pragma once

#include "data/unit_config_of.h"
#include "units/unit.h"

namespace Torvane {
class DestroyEffectsConfig;
}

namespace Torvane::Units {

/// The ballista: its loaded bolt disappears at the shot and returns when the attack ends; a
/// dead ballista always pays its bounty, leaves at once and leaves a destroy effect behind.
class BallistaLvl1 final : public Unit {
public:
    // Editor fields.
    const DestroyEffectsConfig* destroyEffects = nullptr;  // the first template is used
    Engine::GameObject* arrowView = nullptr;                // the loaded bolt

    void Init(const Config::BaseUnitConfig& config, Torvane::Team team, int level = 1) override;
    void PerformAttack(IDamageable& target) override;
    void OnAttackEnd() override;
    /// The unit's Kill with bounty, whatever the argument; then the destroy effect.
    void Kill(bool isGivingMoney = true) override;

private:
    void ShowDestroyEffect();
};

}  // namespace Torvane::Units

namespace Torvane::Config {

class Ballista1Config : public UnitConfigOf<Units::BallistaLvl1> {};

}  // namespace Torvane::Config
