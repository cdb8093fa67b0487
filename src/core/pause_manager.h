#pragma once

#include "engine/core/behaviour.h"

namespace Torvane::Core {

/// Marks a battle scene as pausable; the game controller does the pausing itself.
class PauseManager : public Engine::Behaviour {};

}  // namespace Torvane::Core
