#pragma once

#include "data/effect_config.h"
#include "projectiles/fallen_soul_effect.h"

namespace Torvane {

/// A level 2 fallen soul's explosion.
class FallenSoulEffectLvl2 : public FallenSoulEffect {};

class FallenSoulEffectConfig2 : public EffectConfigOf<FallenSoulEffectLvl2> {};

}  // namespace Torvane
