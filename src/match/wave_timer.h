#pragma once

#include "engine/behaviour.h"
#include "engine/ref.h"

namespace Torvane::Engine {
class Image;
}

namespace Torvane {

class WavesController;

/// The countdown to the next wave: its image fills as the wave's delay passes. A wave with
/// no delay shows full.
class WaveTimer : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> image;  // filled
    Engine::Ref<WavesController> wavesController;

    /// The share of the current wave's delay waited so far, 0 to 1.
    static float Fill(float waited, float delay);

    void Update() override;
};

}  // namespace Torvane
