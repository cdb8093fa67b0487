#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Torvane::Engine {
class Image;
class Text;
}  // namespace Torvane::Engine

namespace Torvane::Core::EventsBus::Events {
class WaveSpawnedEvent;
}

namespace Torvane {
class IWavesProgress;
}

namespace Torvane::UI {

/// The wave progress of a campaign level: "MONSTERS 2/5", a bar filled to the same share
/// and the wave icon riding along the bar.
class WavesPresenter : public Engine::Behaviour {
public:
    // Editor fields.
    Engine::Ref<Engine::Image> wavesProgressImage;  // filled
    Engine::Ref<Engine::Image> wavesIcon;
    Engine::Ref<IWavesProgress> wavesController;
    Engine::Ref<Engine::Text> text;
    std::string labelText = "MONSTERS {0}/{1}";  // waves spawned, waves of the level

    /// Text, fill and icon from the controller's count.
    void UpdateLabel();

    /// Listens for waves, moves itself before its siblings and updates at the end of the frame.
    void Start() override;
    void OnDestroy() override;

private:
    void OnWaveSpawned(const Core::EventsBus::Events::WaveSpawnedEvent& event);
    Engine::Routine UpdateAtEndOfFrame();

    bool subscribed = false;
};

}  // namespace Torvane::UI
