/*
 * Checks the end-of-match screen from the end of a match to the state its buttons lead to. Enter
 * selects a campaign level or a duel, switches the application state and builds the screen; End
 * then publishes the result on the event bus. The tests look at which canvas and buttons appear,
 * tap them and read the current state from the state controller. The order matters: the screen
 * must exist before the result is published, and the mode must be set before both.
 */
#include "ui/end_game_buttons_controller.h"

#include <memory>

#include <gtest/gtest.h>

#include "content/prefabs/battle_hud_prefab.h"
#include "core/events_bus/event_bus_controller.h"
#include "data/events/game_end_event.h"
#include "core/state/main_game_state.h"
#include "core/state/main_menu_state.h"
#include "core/state/pve_state.h"
#include "data/game_config_data.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/core/world.h"
#include "match/game_context.h"
#include "ui/end_game_ui.h"
#include "ui/hud_fixture.h"
#include "ui/loss_canvas.h"
#include "ui/win_canvas.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

/// The end-of-match screen over a finished match, with the shipped campaign of 20 levels in
/// the game context.
class EndGameButtonsTest : public Testing::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        context = &World::CreateGameObject("GameContext").AddComponent<GameContext>();
        // Several tests lean on this size: level 20 must be the last one, and level 19 must still
        // have a successor.
        ASSERT_EQ(context->WaveLevelsData().size(), 20u);
    }

    /// Plays `levelId` of the campaign (or the duel with 0), then builds the end screen.
    void Enter(int levelId) {
        if (levelId > 0) {
            // Level ids start at 1 and the list at 0, so level 3 is read from index 2. An id above
            // 20 makes at() throw.
            context->SetWaveConfigLevel(context->WaveLevelsData().at(static_cast<std::size_t>(levelId - 1)));
            states->ChangeState(std::make_unique<Core::State::PVEState>(levelId));
        } else {
            context->SetGameConfig(Data::GameConfigData{});
            states->ChangeState(std::make_unique<Core::State::MainGameState>());
        }
        // Each call builds a new screen and repoints screen, win and loss at it, so pointers taken
        // from an earlier Enter refer to the old one.
        GameObject& root = World::Instantiate(Prefab("End", &Content::BattleHudPrefab::BuildEndGameScreen));
        screen = root.GetComponent<Core::EndGameUI>();
        win = root.GetComponentInChildren<WinCanvas>(true);
        loss = root.GetComponentInChildren<LossCanvas>(true);
        Step();
    }

    // The race passed on depends on the result: Immortals when won, Kingdom when lost. timerEnd
    // marks a match decided by the clock. The frame lets the screen settle before buttons are
    // tapped.
    void End(bool won, bool timerEnd = false) {
        Core::EventsBus::EventBusController::I().Bus().Publish(
            Core::EventsBus::Events::GameEndEvent(won, won ? Race::Immortals : Race::Kingdom, timerEnd));
        Step();
    }

    // Finds a button by the name of its object, inactive ones included, so that hidden buttons can
    // be checked as well. An unknown name is recorded as a failure but does not stop the test,
    // since a function returning a value cannot use a fatal assert; the canvas's first button is
    // returned to have something to refer to.
    static Button& ButtonOf(EndGameCanvas& canvas, const char* name) {
        for (Button* button : canvas.gameObject().GetComponentsInChildren<Button>(true))
            if (button->gameObject().name == name) return *button;
        ADD_FAILURE() << "no button " << name;
        return *canvas.gameObject().GetComponentInChildren<Button>(true);
    }
    // Counts the parents too, unlike activeSelf: a button that is active itself but sits in a
    // hidden form is not shown.
    static bool Shown(const Component& c) { return c.gameObject().activeInHierarchy(); }

    template <class State>
    State* Current() const {
        // Gives null when the running state is of another type, so the tests use it both to check
        // the type and to reach the state's data.
        return dynamic_cast<State*>(states->CurrentState());
    }

    GameContext* context = nullptr;
    Core::EndGameUI* screen = nullptr;
    WinCanvas* win = nullptr;
    LossCanvas* loss = nullptr;
};

TEST_F(EndGameButtonsTest, AWonLevelShowsTheMapFormWithTheNextButton) {
    Enter(3);
    End(true);
    EXPECT_TRUE(screen->canvas->enabled());
    EXPECT_TRUE(win->canvas->enabled());
    EXPECT_FALSE(loss->canvas->enabled());
    EXPECT_TRUE(Shown(ButtonOf(*win, "MapButton")));
    EXPECT_TRUE(Shown(ButtonOf(*win, "NextButton")));
    EXPECT_FALSE(Shown(ButtonOf(*win, "ReplayButton")));
    // The rating belongs to duels and stays hidden after a campaign level.
    EXPECT_FALSE(win->raitingField->gameObject().activeSelf());
}

TEST_F(EndGameButtonsTest, NextPlaysTheFollowingLevel) {
    Enter(3);
    End(true);
    Tap(ButtonOf(*win, "NextButton"));
    auto* state = Current<Core::State::PVEState>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->LevelId(), 4);
    ASSERT_TRUE(context->WaveLevelConfig());
    EXPECT_EQ(context->WaveLevelConfig()->LevelId, 4);
    // Compares addresses, so the current game config must be the very object held as the wave
    // level config and not an equal copy.
    EXPECT_EQ(context->CurrentGameConfig(), &*context->WaveLevelConfig());
}

TEST_F(EndGameButtonsTest, TheNextButtonIsHiddenAfterTheLastLevelAndAfterALoss) {
    struct Case {
        int level;
        bool won;
        bool next;
    };
    // Level 19 won leads on to 20, level 20 won has nothing after it, and level 3 lost does not
    // earn the next level.
    const Case cases[] = {{19, true, true}, {20, true, false}, {3, false, false}};
    for (const Case& c : cases) {
        Enter(c.level);
        End(c.won);
        // Reads the button's own flag on the win canvas even for the lost match, where the loss
        // canvas is the one on display. The flag therefore has to be set whatever the result.
        EXPECT_EQ(ButtonOf(*win, "NextButton").gameObject().activeSelf(), c.next)
            << "level " << c.level << (c.won ? " won" : " lost");
    }
}

TEST_F(EndGameButtonsTest, RestartPlaysTheSameLevelAndMapGoesToTheMenu) {
    Enter(5);
    End(false);
    EXPECT_TRUE(loss->canvas->enabled());
    Tap(ButtonOf(*loss, "RestartButton"));
    auto* state = Current<Core::State::PVEState>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->LevelId(), 5);

    // The restart has already left the finished match, so the level is entered and lost again
    // before the other button is tried.
    Enter(5);
    End(false);
    Tap(ButtonOf(*loss, "MapButton"));
    EXPECT_NE(Current<Core::State::MainMenuState>(), nullptr);
    EXPECT_FALSE(screen->canvas->enabled());
}

TEST_F(EndGameButtonsTest, ADuelShowsItsOwnButtonsAndTheRating) {
    Enter(0);
    End(true);
    EXPECT_TRUE(Shown(ButtonOf(*win, "ReplayButton")));
    EXPECT_FALSE(Shown(ButtonOf(*win, "MapButton")));
    EXPECT_TRUE(win->raitingField->gameObject().activeSelf());
    Tap(ButtonOf(*win, "ReplayButton"));
    EXPECT_NE(Current<Core::State::MainGameState>(), nullptr);
}

TEST_F(EndGameButtonsTest, ADuelLostOnTheClockHidesTheRatingAndContinueGoesToTheMenu) {
    Enter(0);
    // Lost by the clock: the second argument is what brings up the timer label and hides the
    // rating.
    End(false, true);
    EXPECT_TRUE(loss->canvas->enabled());
    EXPECT_FALSE(loss->raitingField->gameObject().activeSelf());
    EXPECT_TRUE(screen->timerEndLoseLabel->gameObject().activeSelf());
    Tap(ButtonOf(*loss, "ContinueButton"));
    EXPECT_NE(Current<Core::State::MainMenuState>(), nullptr);
}

TEST_F(EndGameButtonsTest, NextWithoutAFollowingLevelStaysAndSaysSo) {
    Enter(20);
    End(true);
    auto* buttons = win->gameObject().GetComponentInChildren<EndGameButtonsController>(true);
    LogCapture log;
    // Called directly because the button is hidden after level 20 and cannot be tapped. With no
    // level 21, the call has to log an error and leave both the state and the chosen level at 20.
    buttons->NextLevel();
    EXPECT_TRUE(log.HasError("no wave level with LevelId 21"));
    auto* state = Current<Core::State::PVEState>();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->LevelId(), 20);
    EXPECT_EQ(context->WaveLevelConfig()->LevelId, 20);
}

TEST_F(EndGameButtonsTest, ADuelEndLeavesTheCampaignButtonsAlone) {
    Enter(0);
    auto* buttons = win->gameObject().GetComponentInChildren<EndGameButtonsController>(true);
    End(false);
    // A lost campaign level would hide this button. It is still active after a lost duel, so the
    // campaign logic did not run.
    EXPECT_TRUE(buttons->nextMapButton->gameObject().activeSelf());
    LogCapture log;
    // In a duel no wave level is chosen, so a campaign restart has nothing to replay: it logs an
    // error and the duel state stays.
    buttons->Restart();
    EXPECT_TRUE(log.HasError("no wave level"));
    EXPECT_NE(Current<Core::State::MainGameState>(), nullptr);
}

}  // namespace
