#pragma once

#include "data/effect_config.h"
#include "projectiles/hammer_effect_lvl1.h"

namespace Torvane {

/// The strike of a level 3 melee building.
class HammerEffectLvl3 : public HammerEffectLvl1 {};

class HammerEffectConfigLvl3 : public EffectConfigOf<HammerEffectLvl3> {};

}  // namespace Torvane
