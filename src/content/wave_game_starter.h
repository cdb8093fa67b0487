#pragma once

#include "engine/behaviour.h"
#include "ui/i_wave_game_starter.h"

namespace Torvane::Core::EventsBus::Events {
class GameSetReadyEvent;
}

namespace Torvane::Content {

/// Starts the game context's current wave level as the main menu does: the player's race as
/// chosen (the race service's), both game sets from the menu's game-set provider, then the
/// level's state. Stands in for the menu wherever the campaign is entered without it.
class WaveGameStarter : public Engine::Behaviour, public UI::IWaveGameStarter {
public:
    bool StartWaveGame() override;

    /// Makes the wave level with this id the current one and starts it; false (logged) when
    /// there is no such level or no set could be prepared.
    static bool StartLevel(int levelId);

private:
    static bool PrepareAndEnter();
};

}  // namespace Torvane::Content
