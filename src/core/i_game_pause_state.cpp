/*
 * Looks the pause state up afresh on each call, caching nothing.
 */
#include "core/i_game_pause_state.h"

#include "core/manager_lookup.h"

namespace Torvane::Core {

IGamePauseState* IGamePauseState::Current() { return FindManager<IGamePauseState>(StateRegistry()); }

}  // namespace Torvane::Core
