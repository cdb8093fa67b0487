#pragma once

#include "data/effect_config.h"
#include "units/visual_effect.h"

namespace Torvane::Effects {

/// The defence spell's shield on one protected unit: it hovers 1 unit above the unit's view
/// and goes back to the pool when the spell ends or the unit dies.
class UnitDefenseEffect : public VisualEffect {
public:
    void Update() override;
    void OnEnd() override;
};

}  // namespace Torvane::Effects

namespace Torvane::Config {

class UnitDefensEffectConfig : public TemplatedEffectConfigOf<Effects::UnitDefenseEffect> {};

}  // namespace Torvane::Config
