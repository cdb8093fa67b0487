/*
 * Publishes match endings on the event bus and checks what the end screen shows for a duel, a wave
 * level and the tutorial. MakeScreen enters the app state under test and wires the screen to
 * recording canvases and clock marks, End sends the result, and the tests read back which canvas
 * was activated, in which form and with which mark. The last two tests call the screen's button
 * methods and look at the app state that follows.
 */
#include "ui/end_game_ui.h"

#include <gtest/gtest.h>

#include "core/state/main_game_state.h"
#include "core/state/main_menu_state.h"
#include "core/state/pve_state.h"
#include "core/state/tutorial_state.h"
#include "data/waves_level_config_data.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "match_fixture.h"

using namespace Torvane;
using Core::EventsBus::Events::GameEndEvent;

namespace {

class FakeEndCanvas : public Engine::Behaviour, public IEndGameCanvas {
public:
    void SetActive(bool value) override { active = value; }
    void SetMapView() override { view = "map"; }
    void SetPVPView(bool hide) override {
        view = "pvp";
        hideRank = hide;
    }
    bool active = false;
    // Holds the last form requested; it stays empty if neither view setter is called.
    std::string view;
    bool hideRank = false;
};

class EndGameUITest : public Testing::MatchFixture {
protected:
    /// The screen in `state`, woken and hidden.
    Core::EndGameUI& MakeScreen(std::unique_ptr<Core::State::AppState> state) {
        // The state goes in before the screen exists, so the screen starts up and hears the ending
        // with that state current.
        Enter(std::move(state));
        Engine::GameObject& object = Engine::World::CreateGameObject("EndGame");
        auto& screen = object.AddComponent<Core::EndGameUI>();
        screen.canvas = &object.AddComponent<Engine::Canvas>();
        win = &Make<FakeEndCanvas>("Win");
        loss = &Make<FakeEndCanvas>("Loss");
        winMark = &Make<Engine::Image>("WinMark");
        lossMark = &Make<Engine::Image>("LossMark");
        screen.winCanvas = Engine::Ref<IEndGameCanvas>(win);
        screen.lossCanvas = Engine::Ref<IEndGameCanvas>(loss);
        screen.timerEndWinLabel = winMark;
        screen.timerEndLoseLabel = lossMark;
        // One frame runs with the references already set, so the screen is hidden before a test
        // publishes an ending.
        Step(1);
        return screen;
    }

    static void End(bool won, bool timer) {
        Core::EventsBus::EventBusController::I().Bus().Publish(GameEndEvent(won, Race::Kingdom, timer));
    }

    static Core::State::AppState* State() { return Core::State::AppStateController::I()->CurrentState(); }

    // Null until MakeScreen runs, so a test must call it before reading these.
    FakeEndCanvas* win = nullptr;
    FakeEndCanvas* loss = nullptr;
    Engine::Image* winMark = nullptr;
    Engine::Image* lossMark = nullptr;
};

}  // namespace

TEST_F(EndGameUITest, HiddenUntilTheMatchEnds) {
    auto& screen = MakeScreen(std::make_unique<Core::State::MainGameState>());
    EXPECT_FALSE(screen.canvas->enabled());
    End(true, false);
    EXPECT_TRUE(screen.canvas->enabled());
}

TEST_F(EndGameUITest, DuelLostOnTheClockShowsTheLossCanvasWithTheClockMark) {
    auto& screen = MakeScreen(std::make_unique<Core::State::MainGameState>());
    End(false, true);
    EXPECT_TRUE(screen.GameEndByTheTimer());
    EXPECT_TRUE(loss->active);
    EXPECT_FALSE(win->active);
    EXPECT_EQ(loss->view, "pvp");
    // Losing on the clock hides the rank; losing the castle, in the next test, does not.
    EXPECT_TRUE(loss->hideRank);
    EXPECT_TRUE(lossMark->gameObject().activeSelf());
}

TEST_F(EndGameUITest, DuelLostByTheCastleShowsNoClockMark) {
    MakeScreen(std::make_unique<Core::State::MainGameState>());
    End(false, false);
    EXPECT_TRUE(loss->active);
    EXPECT_EQ(loss->view, "pvp");
    EXPECT_FALSE(loss->hideRank);
    EXPECT_FALSE(lossMark->gameObject().activeSelf());
}

TEST_F(EndGameUITest, DuelWonOnTheClockMarksTheWin) {
    MakeScreen(std::make_unique<Core::State::MainGameState>());
    End(true, true);
    EXPECT_TRUE(win->active);
    EXPECT_FALSE(loss->active);
    EXPECT_TRUE(winMark->gameObject().activeSelf());
}

TEST_F(EndGameUITest, WaveLevelShowsTheMapForm) {
    MakeScreen(std::make_unique<Core::State::PVEState>(3));
    End(true, false);
    EXPECT_TRUE(win->active);
    // The event is an ordinary win that names no level, so the form follows from the current
    // state.
    EXPECT_EQ(win->view, "map");
}

TEST_F(EndGameUITest, TutorialShowsTheDuelFormWithoutRating) {
    MakeScreen(std::make_unique<Core::State::TutorialState>());
    End(true, false);
    EXPECT_EQ(win->view, "pvp");
    // This ending is not by the clock, so the hiding comes from the tutorial.
    EXPECT_TRUE(win->hideRank);
}

TEST_F(EndGameUITest, ButtonsChangeTheState) {
    MakeScreen(std::make_unique<Core::State::MainGameState>());
    auto* screen = Engine::World::FindObjectOfType<Core::EndGameUI>();
    ASSERT_NE(screen, nullptr);
    screen->Replay();
    EXPECT_NE(dynamic_cast<Core::State::MainGameState*>(State()), nullptr);
    // The same screen object is used again after Replay has changed the state, with no frame run
    // in between.
    screen->Continue();
    EXPECT_NE(dynamic_cast<Core::State::MainMenuState*>(State()), nullptr);
}

TEST_F(EndGameUITest, ReplayingAWaveLevelLoadsTheSameLevel) {
    Data::WavesLevelConfigData level;
    level.LevelId = 7;
    // ReplayWave takes no level, so the context and the entered state are both given 7 beforehand.
    GameContext::I()->SetWaveConfigLevel(level);
    auto& screen = MakeScreen(std::make_unique<Core::State::PVEState>(7));
    screen.ReplayWave();
    auto* state = dynamic_cast<Core::State::PVEState*>(State());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->LevelId(), 7);
}
