#pragma once

#include "data/effect_config.h"
#include "projectiles/fallen_soul_effect.h"

namespace Torvane {

/// A level 3 fallen soul's explosion.
class FallenSoulEffectLvl3 : public FallenSoulEffect {};

class FallenSoulEffectConfig3 : public EffectConfigOf<FallenSoulEffectLvl3> {};

}  // namespace Torvane
