/*
 * Turns the stored reference into a plain pointer that callers must null-check.
 */
#include "player/player_controller.h"

#include "player/player_stats.h"

namespace Torvane {

Torvane::PlayerStats* PlayerController::PlayerStats() const { return playerStats.Get(); }

}  // namespace Torvane
