#pragma once

#include "match/base_game_scene_controller.h"

namespace Torvane {

/// The tutorial scene's controller: the tutorial cannot be left through the exit popup.
class TutorialSceneController : public BaseGameSceneController {
public:
    void Awake() override;
};

}  // namespace Torvane
