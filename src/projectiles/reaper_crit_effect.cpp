/*
 * Ends by returning itself to the pool, which deactivates its object.
 */
#include "projectiles/reaper_crit_effect.h"

namespace Torvane {

void ReaperCritEffect::OnEnd() { ReturnToPool(); }

}  // namespace Torvane
