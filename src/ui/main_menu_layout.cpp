/*
 * Runs the main menu, from button presses to the application state that replaces it. Awake binds
 * the buttons; the two mode buttons only record a choice in gameState, and StartGame acts on it.
 * The paths into a match prepare the game sets first, then hide the menu and hand a new state to
 * the state controller, so a failed preparation leaves the menu on screen. The duel may first wait
 * in a coroutine for the opponent search, while the campaign opens the map and starts later
 * through StartWaveGame. OnDestroy undoes the bindings of Awake.
 */
#include "ui/main_menu_layout.h"

#include <memory>
#include <string>

#include "analytics/analytics_service.h"
#include "audio/audio_manager.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/restart_game_event.h"
#include "core/pref_keys.h"
#include "core/state/app_state_controller.h"
#include "core/state/main_game_state.h"
#include "core/state/pve_state.h"
#include "core/state/state_services.h"
#include "core/state/tutorial_state.h"
#include "engine/core/application.h"
#include "engine/ui/button.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/text.h"
#include "match/game_context.h"
#include "match/game_set_provider.h"
#include "progression/campaign_unlocks.h"
#include "progression/player_rank_service.h"
#include "progression/talant_screen_manager.h"
#include "ui/game_search_window.h"
#include "ui/pvp_button.h"
#include "ui/race_button.h"
#include "ui/talants_window.h"
#include "ui/warleader_window.h"

namespace Torvane::MainMenu {

using Core::EventsBus::EventBusController;

namespace {

// Skips an unset button, so a scene may leave some of them out.
void Bind(const Engine::Ref<Engine::Button>& button, MainMenuLayout* layout, void (MainMenuLayout::*handler)()) {
    if (Engine::Button* widget = button.Get()) widget->OnClick.Subscribe(Engine::Delegate(layout, handler));
}

// Needs the same layout and handler that Bind was given, because the delegate built here has to
// match the subscribed one.
void Unbind(const Engine::Ref<Engine::Button>& button, MainMenuLayout* layout, void (MainMenuLayout::*handler)()) {
    if (Engine::Button* widget = button.Get()) widget->OnClick.Unsubscribe(Engine::Delegate(layout, handler));
}

// Takes ownership of the new state; without a controller the state is simply destroyed and the
// error logged.
void ChangeState(std::unique_ptr<Core::State::AppState> state) {
    if (auto* states = Core::State::AppStateController::I())
        states->ChangeState(std::move(state));
    else
        Engine::Debug::LogError("MainMenuLayout: no AppStateController; the game cannot leave the menu");
}

// Returns a reference, so the empty fallback is static: a local one would be gone by the time Bind
// or Unbind reads it. A missing mode button thus looks like an unset button and is skipped.
const Engine::Ref<Engine::Button>& ButtonOf(const Engine::Ref<PVPButton>& mode) {
    static const Engine::Ref<Engine::Button> none;
    return mode ? mode->Button : none;
}

}  // namespace

void MainMenuLayout::Awake() {
    Bind(ButtonOf(playButton), this, &MainMenuLayout::OnPlayPVEClick);
    Bind(arrowButton, this, &MainMenuLayout::OnReturnToMenu);
    Bind(backButton, this, &MainMenuLayout::OnReturnToMenu);
    Bind(warleaderButton, this, &MainMenuLayout::OnWarleaderPressed);
    Bind(ButtonOf(playWavesButton), this, &MainMenuLayout::OnWaveGamePlayClick);
    Bind(mainPlayButton, this, &MainMenuLayout::StartGame);
    Bind(handButton, this, &MainMenuLayout::OnHandPressed);
    // MainPlayButton is looked up on the same object as the plain button; mainPlay stays null
    // without one, which the mode handlers check.
    if (Engine::Button* button = mainPlayButton.Get()) mainPlay = button->gameObject().GetComponent<MainPlayButton>();
    EventBusController::I().Bus().Subscribe<RestartGameEvent>(Engine::Delegate(this, &MainMenuLayout::OnRestartGame));
    // Tells OnDestroy that the bus subscription exists, so nothing is removed from the bus if
    // Awake never ran.
    subscribed = true;
    // The score is read once here; this class does not refresh it later.
    if (Engine::Text* text = scoreText.Get()) text->SetText(std::to_string(Services::PlayerRankService().GetPlayerScore()));
    // One campaign unlock governs two controls, the warleader button and the race toggle. Lock
    // takes the opposite sense of SetInteractable, hence the negation.
    const bool warleaderOpen = Services::CampaignUnlocks::WarleaderUnlocked();
    if (Engine::Button* button = warleaderButton.Get()) button->SetInteractable(warleaderOpen);
    if (RaceButton* race = raceButton.Get()) race->Lock(!warleaderOpen);
}

void MainMenuLayout::Start() {
    if (auto* states = Core::State::AppStateController::I())
        audioManager = states->GlobalManagerHolder().GetManager<AudioManager>();
    // Without a campaign map the campaign mode has nowhere to go.
    if (!map)
        if (PVPButton* waves = playWavesButton.Get())
            if (Engine::Button* button = waves->Button.Get()) button->SetInteractable(false);
}

void MainMenuLayout::OnDestroy() {
    if (subscribed)
        EventBusController::I().Bus().Unsubscribe<RestartGameEvent>(
            Engine::Delegate(this, &MainMenuLayout::OnRestartGame));
    Unbind(ButtonOf(playButton), this, &MainMenuLayout::OnPlayPVEClick);
    Unbind(arrowButton, this, &MainMenuLayout::OnReturnToMenu);
    Unbind(backButton, this, &MainMenuLayout::OnReturnToMenu);
    Unbind(warleaderButton, this, &MainMenuLayout::OnWarleaderPressed);
    Unbind(ButtonOf(playWavesButton), this, &MainMenuLayout::OnWaveGamePlayClick);
    Unbind(mainPlayButton, this, &MainMenuLayout::StartGame);
    Unbind(handButton, this, &MainMenuLayout::OnHandPressed);
}

// Chooses the duel without starting it. The mode buttons get opposite values, so the choice is
// exclusive, and a repeated press changes nothing in gameState.
void MainMenuLayout::OnPlayPVEClick() {
    if (MainPlayButton* play = mainPlay.Get()) play->SetActive();
    if (PVPButton* duel = playButton.Get()) duel->ChangeState(true);
    if (PVPButton* waves = playWavesButton.Get()) waves->ChangeState(false);
    gameState = GameState::PVE;
}

// The mirror of OnPlayPVEClick; a change to one handler usually needs the same change in the
// other.
void MainMenuLayout::OnWaveGamePlayClick() {
    if (MainPlayButton* play = mainPlay.Get()) play->SetActive();
    if (PVPButton* duel = playButton.Get()) duel->ChangeState(false);
    if (PVPButton* waves = playWavesButton.Get()) waves->ChangeState(true);
    gameState = GameState::WaveGame;
}

void MainMenuLayout::StartGame() {
    // The presence of the key decides, not its value. While it is absent and a tutorial is
    // available, the chosen mode is ignored, even None.
    if (!Engine::PlayerPrefs::HasKey(Core::PrefKeys::TutorialPassed) &&
        Core::State::StateServices::Current().tutorialAvailable()) {
        StartTutorial();
        Engine::PlayerPrefs::SetInt(Core::PrefKeys::TutorialPassed, 1);
        return;
    }
    // With None, the value before a mode button is pressed, the main play button does nothing.
    switch (gameState) {
        case GameState::WaveGame: StartWaveGameCanvas(); break;
        case GameState::PVE: StartPVPGame(); break;
        case GameState::None: break;
    }
}

void MainMenuLayout::StartPVPGame() {
    GameSearchWindow* search = searchWindow.Get();
    // A missing search window is treated like a missing network: the duel starts directly.
    if (Engine::Application::internetReachability() == Engine::NetworkReachability::NotReachable || !search) {
        EnterDuel();
        return;
    }
    search->Open();
    search->Init();
    // The rest of the duel start happens in the coroutine; this call returns while the search is
    // still running.
    StartCoroutine(WaitForOpponent());
}

Engine::Routine MainMenuLayout::WaitForOpponent() {
    // Three things end the wait: the window is gone, an opponent was found, or the search was
    // cancelled. Testing for the missing window keeps the coroutine from waiting forever on it.
    co_await Engine::WaitUntil([this] {
        const GameSearchWindow* search = searchWindow.Get();
        return !search || search->OpponentFound() || search->IsCancelled();
    });
    // The window is fetched again because it may have gone during the wait. If the search is both
    // found and cancelled, the cancel wins and no duel starts.
    const GameSearchWindow* search = searchWindow.Get();
    if (search && !search->IsCancelled()) EnterDuel();
}

// Reached directly from StartPVPGame or after the search, so it cannot assume that the search
// window is open.
void MainMenuLayout::EnterDuel() {
    GameSetProvider* provider = setProvider.Get();
    if (!provider || !provider->PrepareGameSet()) {
        // The provider has said why; the menu stays.
        if (GameSearchWindow* search = searchWindow.Get(); search && search->gameObject().activeSelf()) search->Close();
        return;
    }
    // Hiding comes after the preparation has succeeded, since the failure path above relies on the
    // menu still being visible.
    Hide();
    ChangeState(std::make_unique<Core::State::MainGameState>());
}

// Follows the order of EnterDuel, but no search precedes it, so there is no window to close on
// failure.
void MainMenuLayout::StartTutorial() {
    GameSetProvider* provider = setProvider.Get();
    if (!provider || !provider->PrepareGameSet()) return;
    Hide();
    ChangeState(std::make_unique<Core::State::TutorialState>());
}

void MainMenuLayout::StartWaveGame() {
    GameSetProvider* provider = setProvider.Get();
    if (!provider || !provider->PrepareGameSet()) return;
    const GameContext* context = GameContext::I();
    // The level must already be in the context. Checking before Hide keeps the menu usable when it
    // is not.
    if (!context || !context->WaveLevelConfig()) {
        Engine::Debug::LogError("MainMenuLayout: no campaign level in the game context; the level does not start");
        return;
    }
    Hide();
    // The state receives just the level id, taken from the context's current level.
    ChangeState(std::make_unique<Core::State::PVEState>(context->WaveLevelConfig()->LevelId));
}

void MainMenuLayout::StartWaveGameCanvas() {
    if (Window* campaign = map.Get())
        campaign->Open();
    else
        Engine::Debug::LogError("MainMenuLayout: the campaign map is not part of this build");
}

void MainMenuLayout::OnWarleaderPressed() {
    AnalyticsService::SendEvent("Menu_tutorial_warleader_quit");
    if (WarleaderWindow* window = warleaderWindow.Get()) window->Open();
}

void MainMenuLayout::OnReturnToMenu() {
    AnalyticsService::SendEvent("Warleader_window_opened");
    if (WarleaderWindow* window = warleaderWindow.Get()) window->Close();
}

void MainMenuLayout::OnHandPressed() {
    // Closes the warleader window first, so it does not stay open along with the talent window.
    if (WarleaderWindow* window = warleaderWindow.Get(); window && window->IsShown()) window->Close();
    // The screen is initialised before the window that holds it opens.
    if (TalantScreenManager* screen = talantScreenManager.Get()) screen->Init();
    if (TalantsWindow* window = talantsWindow.Get()) window->Open();
}

// Silent until Start has found the audio manager, and also when there is none.
void MainMenuLayout::PlayClick() {
    if (AudioManager* audio = audioManager.Get()) audio->Play(AudioName::Click);
}

void MainMenuLayout::Show() { UILayout::Show(); }

void MainMenuLayout::OnRestartGame(const RestartGameEvent&) {}

}  // namespace Torvane::MainMenu
