#pragma once

#include "ui/end_game_canvas.h"

namespace Torvane {

/// The end-of-match screen's canvas for a lost match.
class LossCanvas : public EndGameCanvas {};

}  // namespace Torvane
