#pragma once

#include "engine/ref.h"
#include "match/wave_game_controller.h"

namespace Torvane {

class IWaveTutorial;

/// The first campaign level played as a guided battle: the wave match, then the tutorial.
class WaveTutorialGameController : public Core::WaveGameController {
public:
    Engine::Ref<IWaveTutorial> tutorialController;  // editor

    /// The wave match's start, then the tutorial's (an error when there is none).
    void StartGame() override;
};

}  // namespace Torvane
