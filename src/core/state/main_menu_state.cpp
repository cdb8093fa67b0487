/*
 * Listens for race choices on the event bus and looks up the music player once the menu scene has
 * loaded, then ends both on exit. The listeningForRaces flag pairs each subscription with one
 * unsubscription.
 */
#include "core/state/main_menu_state.h"

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/race_chosen_event.h"
#include "core/state/i_menu_music_player.h"

namespace Torvane::Core::State {

using EventsBus::EventBusController;

// Covers a state destroyed without OnExit, as when the controller's OnDestroy drops it; after a
// normal exit the flag is already false and this does nothing.
MainMenuState::~MainMenuState() { StopListeningForRaces(); }

void MainMenuState::OnEnter() { LoadOwnScene("MainMenu"); }

void MainMenuState::OnSceneLoaded(const std::string&) {
    EventBusController::I().Bus().Subscribe<RaceChosenEvent>(Engine::Delegate(this, &MainMenuState::OnRaceChosen));
    listeningForRaces = true;
    musicPlayer = Engine::Ref<IMenuMusicPlayer>(GetManagerHolder().GetManager<IMenuMusicPlayer>());
}

void MainMenuState::OnRaceChosen(const RaceChosenEvent& event) { raceConfig = event.UserRaceConfig(); }

void MainMenuState::StopListeningForRaces() {
    if (!listeningForRaces) return;
    listeningForRaces = false;
    EventBusController::I().Bus().Unsubscribe<RaceChosenEvent>(Engine::Delegate(this, &MainMenuState::OnRaceChosen));
}

void MainMenuState::OnExit() {
    // Comes before the common exit, which clears the event bus, so the subscription is removed
    // while it is still there.
    StopListeningForRaces();
    AppState::OnExit();
    // The player registers in its Start, which may come after the load was reported.
    if (!musicPlayer) musicPlayer = Engine::Ref<IMenuMusicPlayer>(GetManagerHolder().GetManager<IMenuMusicPlayer>());
    if (IMenuMusicPlayer* player = musicPlayer.Get()) player->StopMusicRoutines();
}

}  // namespace Torvane::Core::State
