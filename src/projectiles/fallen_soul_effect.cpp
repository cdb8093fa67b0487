/*
 * Returns to the pool on ending, as do derived classes that keep this OnEnd.
 */
#include "projectiles/fallen_soul_effect.h"

namespace Torvane {

void FallenSoulEffect::OnEnd() { ReturnToPool(); }

}  // namespace Torvane
