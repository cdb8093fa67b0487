#pragma once

#include "core/state/app_state.h"
#include "engine/core/ref.h"

namespace Torvane {
class RaceChosenEvent;
class RaceConfig;
}  // namespace Torvane

namespace Torvane::Core::State {

class IMenuMusicPlayer;

/// The main menu: loads "MainMenu", then remembers the last race chosen there and the
/// scene's menu music player, whose routines it stops on exit.
class MainMenuState : public AppState {
public:
    ~MainMenuState() override;

    void OnEnter() override;
    void OnExit() override;
    const char* Name() const override { return "MainMenuState"; }

    /// The race configuration of the last RaceChosenEvent since the scene loaded; null before one.
    const Torvane::RaceConfig* ChosenRaceConfig() const { return raceConfig; }
    IMenuMusicPlayer* MusicPlayer() const { return musicPlayer.Get(); }

protected:
    void OnSceneLoaded(const std::string& sceneName) override;

private:
    void OnRaceChosen(const RaceChosenEvent& event);
    void StopListeningForRaces();

    const Torvane::RaceConfig* raceConfig = nullptr;  // an asset: lives for the whole run
    Engine::Ref<IMenuMusicPlayer> musicPlayer;
    bool listeningForRaces = false;
    // The audio manager is reached through the common exit's stop-all-sounds hook: this layer
    // does not know its class.
};

}  // namespace Torvane::Core::State
