#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Button;
class Image;
class Text;
}  // namespace Torvane::Engine

namespace Torvane {
class AudioManager;
class RaceConfig;
}  // namespace Torvane

namespace Torvane::MainMenu {

/// One entry of the race list: the race's foreground picture and name.
class RaceButton : public Engine::Behaviour {
public:
    Engine::Event<const RaceConfig*> Click;

    // Editor fields.
    Engine::Ref<Engine::Button> btn;
    Engine::Ref<Engine::Image> backgroundImg;
    Engine::Ref<Engine::Image> foreGroungImg;
    Engine::Ref<Engine::Text> txt;

    const RaceConfig* Config() const { return config; }

    /// Takes the race: its disabled foreground and its name.
    void Init(const RaceConfig* raceConfig);
    void ShowDisabled();
    void ShowEnabled();
    /// Plays Click, raises Click with the race, then shows the enabled foreground.
    void OnClicked();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const RaceConfig* config = nullptr;  // an asset: lives for the whole run
    Engine::Ref<AudioManager> audioManager;
};

}  // namespace Torvane::MainMenu
