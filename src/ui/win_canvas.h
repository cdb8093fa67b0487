#pragma once

#include "ui/end_game_canvas.h"

namespace Torvane {

/// The end-of-match screen's canvas for a won match.
class WinCanvas : public EndGameCanvas {};

}  // namespace Torvane
