#pragma once

#include "engine/core/component.h"

namespace Torvane {

/// Marks the battle interface's label of the user's gold; the gold manager finds the
/// label through it when the match starts.
class GoldText : public Engine::Component {};

}  // namespace Torvane
