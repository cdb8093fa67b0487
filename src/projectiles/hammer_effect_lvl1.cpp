/*
 * Goes back to the pool as soon as the strike effect ends.
 */
#include "projectiles/hammer_effect_lvl1.h"

namespace Torvane {

void HammerEffectLvl1::OnEnd() { ReturnToPool(); }

}  // namespace Torvane
