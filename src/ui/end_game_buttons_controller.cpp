/*
 * Connects the end screen's buttons to changes of the application state and decides at the end of
 * a match whether the next-level button shows. The map, OK and level-unlocked buttons share one
 * handler that leads to the main menu, while next and restart begin a PVEState with a level number
 * taken from the game context. Those two ask CurrentWaveLevel first and only log an error outside
 * a wave level. The end screen is hidden before each state change.
 */
#include "ui/end_game_buttons_controller.h"

#include <memory>

#include "core/events_bus/event_bus_controller.h"
#include "data/events/game_end_event.h"
#include "core/state/app_state_controller.h"
#include "core/state/main_menu_state.h"
#include "core/state/pve_state.h"
#include "engine/ui/button.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "match/game_context.h"
#include "ui/end_game_ui.h"

namespace Torvane {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::GameEndEvent;

namespace {

// The current wave level, when the game context's current document is one.
const Data::WavesLevelConfigData* CurrentWaveLevel() {
    const GameContext* context = GameContext::I();
    if (!context || !context->WaveLevelConfig()) return nullptr;
    // Compared by address: the context may still hold a wave level while another document is the
    // current one, and that level must not count.
    if (context->CurrentGameConfig() != &*context->WaveLevelConfig()) return nullptr;
    return &*context->WaveLevelConfig();
}

// Without a controller the new state is simply destroyed on return and the current one goes on.
void ChangeState(std::unique_ptr<Core::State::AppState> state) {
    if (auto* states = Core::State::AppStateController::I()) states->ChangeState(std::move(state));
}

// Serves both directions, so Start and OnDestroy can name the same pairs of button and handler.
// Buttons that are not set are skipped.
template <class Handler>
void Listen(const Engine::Ref<Engine::Button>& button, EndGameButtonsController* owner, Handler handler, bool on) {
    Engine::Button* widget = button.Get();
    if (!widget) return;
    if (on)
        widget->OnClick.Subscribe(Engine::Delegate(owner, handler));
    else
        widget->OnClick.Unsubscribe(Engine::Delegate(owner, handler));
}

}  // namespace

void EndGameButtonsController::Start() {
    Listen(mapButton, this, &EndGameButtonsController::BackToMenu, true);
    Listen(nextMapButton, this, &EndGameButtonsController::NextLevel, true);
    Listen(okButton, this, &EndGameButtonsController::BackToMenu, true);
    Listen(levelUnlockedSubmitButton, this, &EndGameButtonsController::BackToMenu, true);
    Listen(restartButton, this, &EndGameButtonsController::Restart, true);
    EventBusController::I().Bus().Subscribe<GameEndEvent>(Engine::Delegate(this, &EndGameButtonsController::OnGameEnd));
    listening = true;
}

void EndGameButtonsController::OnDestroy() {
    // Each subscription made in Start needs its counterpart below; one left out would keep a
    // delegate to this object after its destruction.
    if (!listening) return;
    Listen(mapButton, this, &EndGameButtonsController::BackToMenu, false);
    Listen(nextMapButton, this, &EndGameButtonsController::NextLevel, false);
    Listen(okButton, this, &EndGameButtonsController::BackToMenu, false);
    Listen(levelUnlockedSubmitButton, this, &EndGameButtonsController::BackToMenu, false);
    Listen(restartButton, this, &EndGameButtonsController::Restart, false);
    EventBusController::I().Bus().Unsubscribe<GameEndEvent>(
        Engine::Delegate(this, &EndGameButtonsController::OnGameEnd));
}

void EndGameButtonsController::OnGameEnd(const GameEndEvent& event) {
    const Data::WavesLevelConfigData* level = CurrentWaveLevel();
    // Outside wave levels the button is left as it is.
    if (!level) return;
    Engine::Button* next = nextMapButton.Get();
    if (!next) return;
    const auto levels = static_cast<int>(GameContext::I()->WaveLevelsData().size());
    // Takes level numbers to run from 1 to the number of levels: with 10 levels, a win on level 9
    // shows the button, while a win on level 10 or any loss hides it.
    next->gameObject().SetActive(event.clientWon && level->LevelId < levels);
}

void EndGameButtonsController::HideEndScreen() {
    if (Core::EndGameUI* screen = endGameUI.Get()) screen->Hide();
}

void EndGameButtonsController::BackToMenu() {
    HideEndScreen();
    ChangeState(std::make_unique<Core::State::MainMenuState>());
}

void EndGameButtonsController::NextLevel() {
    const Data::WavesLevelConfigData* level = CurrentWaveLevel();
    if (!level) {
        Engine::Debug::LogError("EndGameButtonsController '{}': the current game configuration is no wave level "
                                "(WaveLevelConfig); no next level",
                                gameObject().name);
        return;
    }
    // Read out before the search, because level points at the context's current level, which
    // SetWaveConfigLevel changes.
    const int nextId = level->LevelId + 1;
    GameContext* context = GameContext::I();
    for (const Data::WavesLevelConfigData& candidate : context->WaveLevelsData()) {
        if (candidate.LevelId != nextId) continue;
        // The context takes the new level before the state changes, so the two already agree when
        // the switch begins.
        context->SetWaveConfigLevel(candidate);
        HideEndScreen();
        ChangeState(std::make_unique<Core::State::PVEState>(nextId));
        return;
    }
    // Loading a level scene without its document would start a match with nothing to play.
    Engine::Debug::LogError("EndGameButtonsController '{}': no wave level with LevelId {} (WaveLevelsData)",
                            gameObject().name, nextId);
}

void EndGameButtonsController::Restart() {
    const Data::WavesLevelConfigData* level = CurrentWaveLevel();
    if (!level) {
        Engine::Debug::LogError("EndGameButtonsController '{}': the current game configuration is no wave level "
                                "(WaveLevelConfig); nothing to restart",
                                gameObject().name);
        return;
    }
    // The level is already the current one, so the context needs no change here, unlike in
    // NextLevel.
    const int id = level->LevelId;
    HideEndScreen();
    ChangeState(std::make_unique<Core::State::PVEState>(id));
}

}  // namespace Torvane
