/*
 * Blocks quitting as soon as the tutorial scene's controller wakes.
 */
#include "match/tutorial_scene_controller.h"

namespace Torvane {

void TutorialSceneController::Awake() { quitGameBlocked = true; }

}  // namespace Torvane
