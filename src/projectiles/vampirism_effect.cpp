/*
 * Goes back to the pool when its duration runs out, its target is lost or its object is disabled.
 */
#include "projectiles/vampirism_effect.h"

namespace Torvane {

void VampirismEffect::OnEnd() { ReturnToPool(); }

}  // namespace Torvane
