#pragma once

#include "match/base_game_scene_controller.h"

namespace Torvane {

/// The duel scene's controller.
class MainSceneController : public BaseGameSceneController {};

}  // namespace Torvane
