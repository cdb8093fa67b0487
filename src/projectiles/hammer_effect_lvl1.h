#pragma once

#include "data/effect_config.h"
#include "units/visual_effect.h"

namespace Torvane {

/// The strike of a level 1 melee building; levels 2 and 3 are their own classes for the pool.
class HammerEffectLvl1 : public VisualEffect {
public:
    void OnEnd() override;
};

class HammerEffectConfig : public EffectConfigOf<HammerEffectLvl1> {};

}  // namespace Torvane
