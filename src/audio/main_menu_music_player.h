#pragma once

#include "audio/audio_name.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Torvane {

class AudioManager;

/// The main menu's music: MenuTheme1 first, then MenuTheme2 or MenuTheme3 at random, one
/// after the other. Registers in the state registry before its first frame, and gives the
/// main menu's exit the means to stop its routines.
class MainMenuMusicPlayer : public Engine::Behaviour {
public:
    Engine::Ref<AudioManager> audioManager;
    AudioName currentTheme = AudioName::MenuTheme1;

    void Awake() override;
    void Start() override;

private:
    Engine::Routine ChangeTheme();
};

}  // namespace Torvane
