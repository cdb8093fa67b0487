/*
 * Presents the result of a match: the game-end event chooses the win or the loss canvas and its
 * sound, and InitView gives that canvas the form that suits the current application state.
 * OnGameEnd has to store the timer flag before InitWin or InitLoss, since InitView reads it from
 * the field. Continue, Replay and ReplayWave hide the screen and then switch the state.
 */
#include "ui/end_game_ui.h"

#include <memory>

#include "audio/audio_manager.h"
#include "core/events_bus/event_bus_controller.h"
#include "data/events/game_end_event.h"
#include "core/events_bus/events/race_chosen_event.h"
#include "core/manager_lookup.h"
#include "core/state/app_state_controller.h"
#include "core/state/main_game_state.h"
#include "core/state/main_menu_state.h"
#include "core/state/pve_state.h"
#include "core/state/tutorial_state.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "match/game_context.h"
#include "player/game_ui_behavior.h"

namespace Torvane::Core {

using EventsBus::EventBusController;
using EventsBus::Events::GameEndEvent;

namespace {

void ChangeState(std::unique_ptr<State::AppState> state) {
    if (auto* states = State::AppStateController::I()) states->ChangeState(std::move(state));
}

}  // namespace

// Judged by the type of the running state. Casting a null pointer gives null, so a missing
// controller or state comes out as Other.
EndGameUI::Mode EndGameUI::CurrentMode() {
    auto* states = State::AppStateController::I();
    State::AppState* state = states ? states->CurrentState() : nullptr;
    if (dynamic_cast<State::MainGameState*>(state)) return Mode::Duel;
    if (dynamic_cast<State::PVEState*>(state)) return Mode::Waves;
    if (dynamic_cast<State::TutorialState*>(state)) return Mode::Tutorial;
    return Mode::Other;
}

void EndGameUI::Start() {
    auto& bus = EventBusController::I().Bus();
    bus.Subscribe<GameEndEvent>(Engine::Delegate(this, &EndGameUI::OnGameEnd));
    bus.Subscribe<RaceChosenEvent>(Engine::Delegate(this, &EndGameUI::OnRaceChosen));
    // May find nothing; OnGameEnd then shows the result without sound.
    audioManager = FindManager<AudioManager>(GlobalRegistry());
    Hide();
}

void EndGameUI::OnDestroy() {
    auto& bus = EventBusController::I().Bus();
    bus.Unsubscribe<GameEndEvent>(Engine::Delegate(this, &EndGameUI::OnGameEnd));
    bus.Unsubscribe<RaceChosenEvent>(Engine::Delegate(this, &EndGameUI::OnRaceChosen));
}

void EndGameUI::OnRaceChosen(const RaceChosenEvent& raceChosenEvent) { playerRace = raceChosenEvent.UserRaceConfig(); }

void EndGameUI::OnGameEnd(const GameEndEvent& gameEndEvent) {
    gameEndByTheTimer = gameEndEvent.timerEnd;
    Show();
    if (GameUI::GameUIBehavior* ui = gameUIBehaviour.Get()) ui->Hide();
    AudioManager* audio = audioManager.Get();
    // Has to come before Play, or the result's own sound would be stopped with the rest.
    if (audio) audio->StopAll();
    if (gameEndEvent.clientWon) {
        if (audio) audio->Play(AudioName::Win);
        InitWin();
    } else {
        if (audio) audio->Play(AudioName::Loose);
        InitLoss();
    }
}

void EndGameUI::InitWin() { InitView(winCanvas.Get(), lossCanvas.Get(), timerEndWinLabel, "winCanvas", "lossCanvas"); }

void EndGameUI::InitLoss() {
    InitView(lossCanvas.Get(), winCanvas.Get(), timerEndLoseLabel, "lossCanvas", "winCanvas");
}

// The two canvases are handled independently, and the field names serve only the error messages.
// If winCanvas is not set, a win logs that and still switches the loss canvas off.
void EndGameUI::InitView(IEndGameCanvas* shown, IEndGameCanvas* hidden, const Engine::Ref<Engine::Image>& timerMark,
                         const char* shownField, const char* hiddenField) {
    if (shown) {
        shown->SetActive(true);
        switch (CurrentMode()) {
            case Mode::Duel:
                // Set both ways, so a mark left on goes off when the duel did not end by the
                // timer. The same flag is passed as hideRank below: a timed-out duel shows the
                // mark without the rating, another duel the rating without the mark.
                if (Engine::Image* mark = timerMark.Get()) mark->gameObject().SetActive(gameEndByTheTimer);
                shown->SetPVPView(gameEndByTheTimer);
                break;
            case Mode::Waves:
                shown->SetMapView();
                break;
            case Mode::Tutorial:
                // The tutorial borrows the duel form, with the rating hidden however the match
                // ended; the timer mark is left untouched.
                shown->SetPVPView(true);
                break;
            case Mode::Other:
                break;
        }
    } else {
        Engine::Debug::LogError("EndGameUI on \"{}\": {} is not set", gameObject().name, shownField);
    }
    if (hidden)
        hidden->SetActive(false);
    else
        Engine::Debug::LogError("EndGameUI on \"{}\": {} is not set", gameObject().name, hiddenField);
}

void EndGameUI::Continue() {
    Hide();
    ChangeState(std::make_unique<State::MainMenuState>());
}

// Starts a duel whatever mode has just ended; wave levels are replayed through ReplayWave.
void EndGameUI::Replay() {
    Hide();
    ChangeState(std::make_unique<State::MainGameState>());
}

void EndGameUI::ReplayWave() {
    const GameContext* context = GameContext::I();
    // Checked before hiding, so that on failure the end screen stays up. It is enough that the
    // context holds a wave level, whether or not that is its current configuration.
    if (!context || !context->WaveLevelConfig()) {
        Engine::Debug::LogError("EndGameUI: no wave level in the game context (WaveLevelConfig); nothing to replay");
        return;
    }
    Hide();
    ChangeState(std::make_unique<State::PVEState>(context->WaveLevelConfig()->LevelId));
}

}  // namespace Torvane::Core
