#pragma once

#include "data/effect_config.h"
#include "projectiles/hammer_effect_lvl1.h"

namespace Torvane {

/// The strike of a level 2 melee building.
class HammerEffectLvl2 : public HammerEffectLvl1 {};

class HammerEffectConfigLvl2 : public EffectConfigOf<HammerEffectLvl2> {};

}  // namespace Torvane
