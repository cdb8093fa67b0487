/*
 * Starts the ordinary wave match first and the tutorial on top of it, so a missing tutorial costs
 * only the guidance and the level still runs.
 */
#include "match/wave_tutorial_game_controller.h"

#include "engine/debug.h"
#include "match/i_wave_tutorial.h"

namespace Torvane {

void WaveTutorialGameController::StartGame() {
    WaveGameController::StartGame();
    if (IWaveTutorial* tutorial = tutorialController.Get())
        tutorial->StartTutorial();
    else
        Engine::Debug::LogError("WaveTutorialGameController '{}': tutorialController is not set; the level plays "
                                "without its tutorial",
                                name());
}

}  // namespace Torvane
