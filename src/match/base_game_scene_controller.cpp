/*
 * Runs a battle scene from its first frame to the player's exit. Start resolves the managers,
 * publishes the game sets, connects the quit button and starts the match last; the scene-loaded
 * notification then brings up the battle interface after a delay. The back key and the quit button
 * share one handler, which pauses the match and opens the exit popup, and the popup's two buttons
 * lead to ContinueGame or QuitGame.
 */
#include "match/base_game_scene_controller.h"

#include "analytics/analytics_service.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/manager_lookup.h"
#include "data/events/game_set_ready_event.h"
#include "core/scene_manager.h"
#include "core/state/app_state_controller.h"
#include "core/state/main_game_state.h"
#include "core/state/tutorial_state.h"
#include "core/ui_layout.h"
#include "engine/ui/canvas.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "match/game_context.h"
#include "match/game_controller.h"
#include "core/popup.h"
#include "core/popup_manager.h"

namespace Torvane {

void BaseGameSceneController::Start() {
    Engine::Input::SetBackButtonLeavesApp(false);
    popupManager = Core::FindManager<UI::PopupManager>(Core::StateRegistry());
    sceneManager = Core::FindManager<SceneManager>(Core::GlobalRegistry());
    if (SceneManager* scenes = sceneManager.Get()) {
        scenes->OnSceneLoaded.Subscribe(Engine::Delegate(this, &BaseGameSceneController::OnSceneLoaded));
        scenes->OnSceneStartLoading.Subscribe(Engine::Delegate(this, &BaseGameSceneController::OnSceneStartLoading));
        listeningToScenes = true;
    }
    // Runs before StartGame below, so the sets are published before the match begins. The call is
    // virtual, which lets a derived scene take its sets from elsewhere; an override has to call
    // NotifyGameSetReady itself if listeners are to hear of them.
    InitGameSet();
    if (UI::PopupManager* popups = popupManager.Get())
        gameExitPopup = popups->GetPopup<IGameExitPopup>();
    else
        Engine::Debug::LogError("{}: no PopupManager in the state registry; the exit popup cannot open",
                                gameObject().name);
    if (IGameQuitButton* button = gameQuitButton.Get())
        button->OnClicked().Subscribe(Engine::Delegate(this, &BaseGameSceneController::OnQuitGameButton));
    if (Core::GameController* controller = gameController.Get())
        controller->StartGame();
    else
        Engine::Debug::LogError("{}: gameController is not set; the match does not start", gameObject().name);
}

// Without a context gameSet keeps what it already held, and the event is published all the same.
void BaseGameSceneController::InitGameSet() {
    if (GameContext* context = GameContext::I()) gameSet = context->GameSet();
    NotifyGameSetReady();
}

void BaseGameSceneController::NotifyGameSetReady() {
    Core::EventsBus::EventBusController::I().Bus().Publish(
        Core::EventsBus::Events::GameSetReadyEvent(gameSet.userGameSet, gameSet.botGameSet));
}

// The flag makes this callable from the load handlers and from OnDestroy in whatever order: the
// first call unsubscribes both handlers, later ones return. The delegates must name the same
// object and methods as in Start to match the subscriptions.
void BaseGameSceneController::StopListeningToScenes() {
    if (!listeningToScenes) return;
    listeningToScenes = false;
    if (SceneManager* scenes = sceneManager.Get()) {
        scenes->OnSceneLoaded.Unsubscribe(Engine::Delegate(this, &BaseGameSceneController::OnSceneLoaded));
        scenes->OnSceneStartLoading.Unsubscribe(
            Engine::Delegate(this, &BaseGameSceneController::OnSceneStartLoading));
    }
}

void BaseGameSceneController::OnSceneLoaded(const std::string&) {
    StopListeningToScenes();
    StartCoroutine(ShowUIAfterDelay());
}

Engine::Routine BaseGameSceneController::ShowUIAfterDelay() {
    // gameUI is resolved after the wait rather than before it, so a layout that went away
    // meanwhile is skipped.
    co_await Engine::WaitForSeconds(kShowUIDelay);
    if (Core::UILayout* ui = gameUI.Get()) ui->Show();
}

void BaseGameSceneController::OnSceneStartLoading() {
    if (Engine::Canvas* hidden = canvas.Get()) hidden->gameObject().SetActive(false);
    StopListeningToScenes();
}

void BaseGameSceneController::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    const Core::GameController* controller = gameController.Get();
    // While the match is paused the key does nothing, so a second press cannot reopen a popup that
    // paused the match. With pauseOnGameQuitPopup off the press gets through again, and
    // OnQuitGameButton has to cope with a popup that is already open. Without a controller the key
    // still works.
    if (controller && controller->GamePaused()) return;
    OnQuitGameButton();
}

void BaseGameSceneController::OnQuitGameButton() {
    if (quitGameBlocked) return;
    // The popup is checked before the match is paused: pausing first would leave a paused match
    // with no popup to continue it from.
    IGameExitPopup* popup = gameExitPopup.Get();
    if (!popup) {
        Engine::Debug::LogError("{}: no GameExitPopup under the PopupManager; the exit popup cannot open",
                                gameObject().name);
        return;
    }
    if (pauseOnGameQuitPopup)
        if (Core::GameController* controller = gameController.Get()) controller->PauseGame();
    // IGameExitPopup and UI::Popup are unrelated types, so this casts across to the other base of
    // the same object. It gives null when the implementation is not a Popup, and then nothing is
    // shown.
    if (auto* shown = dynamic_cast<UI::Popup*>(popup)) shown->Show();
    // Opened again while open (the back key with pausing off): still one exit, one continue.
    const auto quit = Engine::Delegate(this, &BaseGameSceneController::QuitGame);
    const auto resume = Engine::Delegate(this, &BaseGameSceneController::ContinueGame);
    popup->OnExitButtonClicked().Unsubscribe(quit);
    popup->OnContinueButtonClicked().Unsubscribe(resume);
    popup->OnExitButtonClicked().Subscribe(quit);
    popup->OnContinueButtonClicked().Subscribe(resume);
}

void BaseGameSceneController::ClosePopup() {
    if (auto* shown = dynamic_cast<UI::Popup*>(gameExitPopup.Get())) shown->Close();
}

void BaseGameSceneController::ContinueGame() {
    // The base controller returns at once when it is not paused, so this also suits a popup opened
    // with pausing off.
    if (Core::GameController* controller = gameController.Get()) controller->ContinueGameAfterPause();
    ClosePopup();
}

// The state is examined first because AbortGame, the last step, changes it to the main menu; after
// that neither cast would match and no abort event would be sent.
void BaseGameSceneController::QuitGame() {
    Core::State::AppState* state = nullptr;
    if (auto* states = Core::State::AppStateController::I()) state = states->CurrentState();
    if (dynamic_cast<Core::State::MainGameState*>(state))
        AnalyticsService::SendEvent("PVP_game_aborted");
    else if (dynamic_cast<Core::State::TutorialState*>(state))
        AnalyticsService::SendEvent("Tutorial_aborted");
    // A wave level reports its abort from its own controller.
    if (Core::UILayout* ui = gameUI.Get()) ui->Hide();
    ClosePopup();
    if (Core::GameController* controller = gameController.Get()) controller->AbortGame();
}

void BaseGameSceneController::OnDestroy() {
    StopListeningToScenes();
    if (IGameQuitButton* button = gameQuitButton.Get())
        button->OnClicked().Unsubscribe(Engine::Delegate(this, &BaseGameSceneController::OnQuitGameButton));
}

}  // namespace Torvane
