#pragma once

namespace Torvane {

/// What the scripted bot means to do in its next turn.
enum class BotAction { Upgrade = 0, Build = 1, BuildDestroyed = 2 };

}  // namespace Torvane
