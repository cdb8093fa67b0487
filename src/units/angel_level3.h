#pragma once

#include "data/unit_config_of.h"
#include "units/healer.h"
#include "units/unit.h"

namespace Torvane::Skills {
class HealSkill;
}

namespace Torvane {

/// The third-level healer: heals the friends around it (see Healer).
class AngelLevel3 final : public Unit {
public:
    Skills::HealSkill* healSkill = nullptr;  // editor

    void Start() override;
    void Init(const Config::BaseUnitConfig& config, Torvane::Team team, int level = 1) override;
    void Update() override;

    const Healer& HealerState() const { return healer; }
    Healer& HealerState() { return healer; }

private:
    Healer healer;
};

}  // namespace Torvane

namespace Torvane::Config {

class AngelLevel3Config : public UnitConfigOf<AngelLevel3> {};

}  // namespace Torvane::Config
