/*
 * Runs the battle scene controllers against fake popups, a fake quit button and a game controller
 * that merely counts starts. MakeScene enters an application state, builds the objects, wires them
 * to the controller under test and steps one frame, so a test begins with the scene awake. From
 * there the tests press the back key, invoke the fakes' events in place of clicks or step time
 * forward, then check popups, pausing, analytics and the application state.
 */
#include "match/base_game_scene_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "data/events/game_set_ready_event.h"
#include "core/scene_manager.h"
#include "core/state/main_game_state.h"
#include "core/state/main_menu_state.h"
#include "core/state/tutorial_state.h"
#include "core/ui_layout.h"
#include "engine/ui/canvas.h"
#include "engine/core/input.h"
#include "engine/core/scene_registry.h"
#include "engine/input/scripted_input_source.h"
#include "match/main_scene_controller.h"
#include "match/tutorial_scene_controller.h"
#include "match/waves_scene_controller.h"
#include "match_fixture.h"
#include "core/popup_manager.h"

using namespace Torvane;
using Core::EventsBus::Events::GameSetReadyEvent;

namespace {

// Exposes its events so that a test can invoke them in place of a click. Close also drops the
// listeners, so the exit count reflects those added since the popup was last closed.
class FakeExitPopup : public UI::Popup, public IGameExitPopup {
public:
    Engine::Event<>& OnExitButtonClicked() override { return exit; }
    Engine::Event<>& OnContinueButtonClicked() override { return resume; }
    void Close() override {
        UI::Popup::Close();
        exit.Clear();
        resume.Clear();
    }
    Engine::Event<> exit;
    Engine::Event<> resume;
};

class FakeLevelPopup : public UI::Popup, public ILevelIdPopup {
public:
    void SetLevelLabel(int level) override { shownLevel = level; }
    int shownLevel = 0;
};

class FakeQuitButton : public Engine::Behaviour, public IGameQuitButton {
public:
    Engine::Event<>& OnClicked() override { return clicked; }
    Engine::Event<> clicked;
};

/// Counts starts and remembers whether the game set had been announced by then.
class CountingController : public Testing::PlainGameController {
public:
    // Counting replaces the real start, so `starts` read at the announcement tells which came
    // first.
    void StartGame() override { ++starts; }
    int starts = 0;
};

class SceneControllerTest : public Testing::MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        input = std::make_shared<Engine::ScriptedInputSource>();
        Engine::Input::SetSource(input);
        // An abort goes to the main menu; its scene may load (and then replaces this one).
        Engine::SceneRegistry::Register("MainMenu", [] {});
        scenes = &Make<SceneManager>("Scenes");
        // Registered with the global managers so that code asking for a SceneManager there gets
        // the one the tests drive.
        Core::State::AppStateController::I()->GlobalManagerHolder().AddManager(scenes);
    }

    /// The battle scene in `state`: popups, quit button, interface, controller and `T`, woken.
    template <typename T>
    T& MakeScene(std::unique_ptr<Core::State::AppState> state, bool pauseOnPopup = true) {
        Enter(std::move(state));
        // Subscribed before the scene is built so that an announcement in its first frame is not
        // missed. The handler reads `controller` when the event fires and stores -1 if there is
        // none yet.
        Core::EventsBus::EventBusController::I().Bus().Subscribe<GameSetReadyEvent>(
            Engine::Delegate<void(const GameSetReadyEvent&)>(&announced, [this](const GameSetReadyEvent& e) {
                announced.push_back(controller ? controller->starts : -1);
                announcedSet = e.gameSet;
            }));
        Engine::GameObject& popups = Engine::World::CreateGameObject("Popups");
        Engine::GameObject& popupObject = Engine::World::CreateGameObject("ExitPopup");
        popupObject.transform().SetParent(&popups.transform(), false);
        popup = &popupObject.AddComponent<FakeExitPopup>();
        Engine::GameObject& levelObject = Engine::World::CreateGameObject("LevelPopup");
        levelObject.transform().SetParent(&popups.transform(), false);
        levelPopup = &levelObject.AddComponent<FakeLevelPopup>();
        // Both popups are inactive before the PopupManager is added, so an active popup later
        // means the scene opened it.
        popupObject.SetActive(false);
        levelObject.SetActive(false);
        popups.AddComponent<UI::PopupManager>();

        quit = &Make<FakeQuitButton>("Quit");
        Engine::GameObject& uiObject = Engine::World::CreateGameObject("GameUI");
        ui = &uiObject.AddComponent<Core::UILayout>();
        ui->canvas = &uiObject.AddComponent<Engine::Canvas>();
        // Starts hidden so that a test can see when the interface is shown.
        ui->Hide();
        controller = &Make<CountingController>("GameController");
        T& scene = Make<T>("SceneController");
        scene.gameController = controller;
        scene.gameQuitButton = Engine::Ref<IGameQuitButton>(quit);
        scene.gameUI = ui;
        scene.pauseOnGameQuitPopup = pauseOnPopup;
        // The first frame comes after the fields are filled, so the scene finds its references in
        // place when it starts.
        Step(1);
        return scene;
    }

    void PressBack() {
        input->KeyPress(Engine::KeyCode::Escape);
        // One frame takes in the key press, the other lets what it triggered settle.
        Step(2);
    }

    static Core::State::AppState* State() { return Core::State::AppStateController::I()->CurrentState(); }

    std::shared_ptr<Engine::ScriptedInputSource> input;
    SceneManager* scenes = nullptr;
    FakeExitPopup* popup = nullptr;
    FakeLevelPopup* levelPopup = nullptr;
    FakeQuitButton* quit = nullptr;
    Core::UILayout* ui = nullptr;
    CountingController* controller = nullptr;
    // Holds the number of starts seen at each announcement, so its length is also the number of
    // announcements.
    std::vector<int> announced;
    Core::Data::GameSet announcedSet;
};

}  // namespace

TEST_F(SceneControllerTest, AnnouncesTheGameSetThenStartsTheMatch) {
    MakeScene<MainSceneController>(std::make_unique<Core::State::MainGameState>());
    // A single 0 means one announcement, made while the controller had yet to start.
    EXPECT_EQ(announced, (std::vector<int>{0}));
    EXPECT_EQ(controller->starts, 1);
    EXPECT_EQ(announcedSet.userGameSet, user);
    EXPECT_EQ(announcedSet.botGameSet, bot);
    // The scene handles the back key itself, so the engine must not quit the application on it.
    EXPECT_FALSE(Engine::Input::backButtonLeavesApp());
}

TEST_F(SceneControllerTest, BackKeyOpensTheExitPopupAndPausesContinueResumes) {
    MakeScene<MainSceneController>(std::make_unique<Core::State::MainGameState>());
    PressBack();
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_TRUE(controller->GamePaused());
    popup->resume.Invoke();
    EXPECT_FALSE(controller->GamePaused());
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(SceneControllerTest, BackKeyWhilePausedOpensNothing) {
    MakeScene<MainSceneController>(std::make_unique<Core::State::MainGameState>());
    controller->PauseGame();
    PressBack();
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(SceneControllerTest, WithoutPausingTheMatchRunsWhileThePopupIsOpen) {
    MakeScene<MainSceneController>(std::make_unique<Core::State::MainGameState>(), false);
    quit->clicked.Invoke();
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_FALSE(controller->GamePaused());
    // Opened a second time while open: exit still aborts once.
    PressBack();
    // The second request adds no further exit listener; with two, one click would abort the game
    // twice.
    EXPECT_EQ(popup->exit.Count(), 1u);
}

TEST_F(SceneControllerTest, TutorialIgnoresTheBackKeyAndTheQuitButton) {
    MakeScene<TutorialSceneController>(std::make_unique<Core::State::TutorialState>());
    PressBack();
    quit->clicked.Invoke();
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_FALSE(controller->GamePaused());
}

TEST_F(SceneControllerTest, QuittingADuelReportsItHidesTheInterfaceAndAborts) {
    MakeScene<MainSceneController>(std::make_unique<Core::State::MainGameState>());
    // Shown first, because MakeScene leaves it hidden and the check below would otherwise prove
    // nothing.
    ui->Show();
    quit->clicked.Invoke();
    popup->exit.Invoke();
    EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "PVP_game_aborted"), 1);
    EXPECT_FALSE(ui->canvas->enabled());
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_NE(dynamic_cast<Core::State::MainMenuState*>(State()), nullptr);
}

// The controller is the same one the duel tests use, so the event name has to follow the
// application state and not the controller's class.
TEST_F(SceneControllerTest, QuittingTheTutorialReportsItsOwnEvent) {
    auto& scene = MakeScene<MainSceneController>(std::make_unique<Core::State::TutorialState>());
    scene.QuitGame();
    EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "Tutorial_aborted"), 1);
}

TEST_F(SceneControllerTest, TheInterfaceShowsShortlyAfterTheLoad) {
    auto& scene = MakeScene<MainSceneController>(std::make_unique<Core::State::MainGameState>());
    Engine::GameObject& overlay = Engine::World::CreateGameObject("Overlay");
    scene.canvas = &overlay.AddComponent<Engine::Canvas>();
    scenes->OnSceneLoaded.Invoke("MainScene");
    // After 0.24 s the interface is still hidden and after 6 more frames, 0.36 s in total, it
    // shows, so the delay has to lie between the two.
    Step(12, 0.02f);  // 0.24 s
    EXPECT_FALSE(ui->canvas->enabled());
    Step(6, 0.02f);
    EXPECT_TRUE(ui->canvas->enabled());
    // The load was heard once; the next load's start hides the overlay.
    EXPECT_EQ(scenes->OnSceneLoaded.Count(), 0u);
    scene.OnSceneStartLoading();
    EXPECT_FALSE(overlay.activeSelf());
}

TEST_F(SceneControllerTest, WaveLevelShowsItsNumberAfterTheDelay) {
    Data::WavesLevelConfigData level;
    level.LevelId = 12;
    // Has to be set before MakeScene, whose first frame already starts the scene that shows the
    // level.
    GameContext::I()->SetWaveConfigLevel(level);
    MakeScene<WavesSceneController>(std::make_unique<Testing::BattleState>());
    EXPECT_FALSE(levelPopup->gameObject().activeSelf());
    Step(60, 0.02f);  // 1.2 s, past the default delay of 1 s
    EXPECT_EQ(levelPopup->shownLevel, 12);
    EXPECT_TRUE(levelPopup->gameObject().activeSelf());
}
