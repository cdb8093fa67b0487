#pragma once

#include "audio/audio_name.h"
#include "data/events/game_end_event.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Torvane {

class AudioManager;

/// A battle's music: the BattleBegins jingle and BattleTheme1 in the same frame, then any of
/// the three battle themes at random (the same may come again), until the game ends.
class BattleTeamMusicPlayer : public Engine::Behaviour {
public:
    Engine::Ref<AudioManager> audioManager;
    AudioName currentTheme = AudioName::BattleTheme1;

    /// The end of the match: stops every theme and the chaining.
    void OnGameEnd();

    void Awake() override;
    void OnDestroy() override;

private:
    void HandleGameEnd(const Core::EventsBus::Events::GameEndEvent& event);
    Engine::Routine ChangeTheme();
};

}  // namespace Torvane
