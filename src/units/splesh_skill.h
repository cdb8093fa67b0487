#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "units/skill.h"
#include "data/stat.h"

namespace Torvane {

class IUnitRegistry;

/// A second skill that splashes a share of the unit's Damage onto every enemy unit around the
/// target, air units included. The target itself takes nothing from it.
class SpleshSkill : public Skills::Skill {
public:
    /// Throws when the unit lacks Damage, SpleshDamage or SpleshRadius.
    void Init(Unit& owner) override;
    void Execute() override;

private:
    Stat damage;
    Stat spleshDamagePercent;
    Stat spleshRadius;
    Engine::Ref<IUnitRegistry> unitManager;
    std::vector<IDamageable*> inRadius;  // reused by every splash
    std::string report;                  // reused for the diagnostic line
};

}  // namespace Torvane
