/*
 * Plays through leaving a match: the quit button asks, the scene controller opens the popup and
 * pauses, and the popup's buttons either resume the match or go to the main menu. SetUp builds the
 * real HUD and wires it to a scene controller with a game controller that only counts its starts.
 * The pause is observed on a Freezable unit, the exit on the current application state. The
 * remaining tests cover the popup's handlers, the quit button's event and the separate main menu
 * button.
 */
#include "ui/game_exit_popup.h"

#include <gtest/gtest.h>

#include "content/prefabs/battle_hud_prefab.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/exit_to_main_menu_event.h"
#include "core/state/main_menu_state.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "match/base_game_scene_controller.h"
#include "match/game_controller.h"
#include "match/match_fixture.h"
#include "ui/game_quit_button.h"
#include "ui/game_ui_layout.h"
#include "ui/hud_fixture.h"
#include "ui/main_menu_button.h"
#include "core/popup_manager.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

// Stands in for a real match: starting it only raises the counter, so pause and exit can be tested
// without gameplay running.
class IdleGameController : public Core::GameController {
public:
    void StartGame() override { ++starts; }
    int starts = 0;
};

/// A battle scene as a person meets it: the HUD with its quit button and exit popup, and
/// the scene controller that opens the popup.
class ExitFlowTest : public Testing::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        game = &World::CreateGameObject("GameController").AddComponent<IdleGameController>();
        // Counts the pauses and unpauses that reach it, which shows that pausing affects objects
        // in the world and not just the controller's flag.
        unit = &World::CreateGameObject("Unit").AddComponent<Testing::Freezable>();
        GameObject& hudObject =
            World::Instantiate(Prefab("Hud", [](GameObject& root) { Content::BattleHudPrefab::BuildHud(root, true); }));
        hud = hudObject.GetComponent<GameUI::GameUILayout>();
        quit = hudObject.GetComponentInChildren<GameUI::GameQuitButton>();
        // The popup's object starts inactive, hence the true argument, which includes inactive
        // children in the search.
        popup = hudObject.GetComponentInChildren<UI::GameExitPopup>(true);
        scene = &World::CreateGameObject("SceneController").AddComponent<BaseGameSceneController>();
        // The three references are set before the Step below, in whose frame the scene starts up.
        // By the end of SetUp the game has been started once.
        scene->gameController = game;
        scene->gameQuitButton = quit;
        scene->gameUI = hud;
        Step();
    }

    // Asks the shared controller for its current state, so it follows the real transition and not
    // a flag in the popup.
    bool InMainMenu() const {
        return dynamic_cast<Core::State::MainMenuState*>(Core::State::AppStateController::I()->CurrentState());
    }

    IdleGameController* game = nullptr;
    Testing::Freezable* unit = nullptr;
    GameUI::GameUILayout* hud = nullptr;
    GameUI::GameQuitButton* quit = nullptr;
    UI::GameExitPopup* popup = nullptr;
    BaseGameSceneController* scene = nullptr;
};

TEST_F(ExitFlowTest, TheSceneFindsTheHudsExitPopup) {
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(scene->GameExitPopup(), popup);
    EXPECT_EQ(game->starts, 1);
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(ExitFlowTest, QuitOpensThePausedPopupAndExitGoesToTheMainMenu) {
    Tap(*quit);
    ASSERT_TRUE(popup->gameObject().activeSelf());
    EXPECT_TRUE(game->GamePaused());
    // Exactly one pause: opening the popup must not freeze a unit twice, or one unpause might not
    // be enough to release it.
    EXPECT_EQ(unit->pauses, 1);

    Tap(*popup->exitButton.Get());
    EXPECT_TRUE(InMainMenu());
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // Leaving also switches the HUD off, so it does not remain over the main menu.
    EXPECT_FALSE(hud->canvas->enabled());
    EXPECT_EQ(unit->unpauses, 1);  // the abort continues the match before leaving
}

TEST_F(ExitFlowTest, ContinueClosesThePopupAndTheMatchGoesOn) {
    Tap(*quit);
    Tap(*popup->continueButton.Get());
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_FALSE(game->GamePaused());
    EXPECT_FALSE(InMainMenu());
    // Closing must leave no handler behind. Otherwise each opening would add another pair and a
    // single press would later act several times.
    EXPECT_TRUE(popup->OnExitButtonClicked().Empty());
    EXPECT_TRUE(popup->OnContinueButtonClicked().Empty());

    // Opened again, it carries exactly one exit and one continue.
    Tap(*quit);
    EXPECT_EQ(popup->OnExitButtonClicked().Count(), 1u);
    EXPECT_EQ(popup->OnContinueButtonClicked().Count(), 1u);
}

TEST_F(ExitFlowTest, ABlockedSceneOpensNoPopup) {
    // Blocking stops the whole reaction to the quit button, so neither the popup nor the pause may
    // happen.
    scene->quitGameBlocked = true;
    Tap(*quit);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_FALSE(game->GamePaused());
}

TEST_F(ExitFlowTest, CloseDropsEveryHandlerOfBothButtons) {
    popup->Show();
    int exits = 0;
    int continues = 0;
    // Subscribed after Show and dropped by Close. Showing the popup again makes its buttons
    // pressable, so counts of 0 prove that the handlers are gone and not merely that the buttons
    // were hidden.
    popup->OnExitButtonClicked().Subscribe(Delegate<void()>(this, [&exits] { ++exits; }));
    popup->OnContinueButtonClicked().Subscribe(Delegate<void()>(this, [&continues] { ++continues; }));
    popup->Close();
    popup->Show();
    Tap(*popup->exitButton.Get());
    Tap(*popup->continueButton.Get());
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(continues, 0);
}

TEST_F(ExitFlowTest, TheQuitButtonRaisesOnClickedOncePerPress) {
    // Blocked so that no popup opens over the button after the first tap; the second tap can then
    // reach it, giving two clicks.
    scene->quitGameBlocked = true;
    int clicks = 0;
    quit->OnClicked().Subscribe(Delegate<void()>(this, [&clicks] { ++clicks; }));
    Tap(*quit);
    Tap(*quit);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ExitFlowTest, TheMainMenuButtonPublishesExitToMainMenu) {
    GameObject& object = World::Instantiate(Prefab("Menu", [](GameObject& root) {
        root.AddComponent<RectTransform>().StretchToParent();
        // Raises this canvas's sorting order to 30, so that its button is not covered by the HUD
        // built in SetUp.
        root.AddComponent<Canvas>().sortingOrder = 30;
        GameObject& button = World::CreateGameObject("MainMenuButton");
        button.transform().SetParent(&root.transform(), false);
        Content::BattleHudPrefab::BuildMainMenuButton(button);
    }));
    int published = 0;
    using Core::EventsBus::Events::ExitToMainMenuEvent;
    Core::EventsBus::EventBusController::I().Bus().Subscribe<ExitToMainMenuEvent>(
        Delegate<void(const ExitToMainMenuEvent&)>(this, [&published](const ExitToMainMenuEvent&) { ++published; }));
    // The menu was instantiated after SetUp's frame, so it needs one of its own before it is
    // tapped.
    Step();
    Tap(*object.GetComponentInChildren<GameUI::MainMenuButton>());
    EXPECT_EQ(published, 1);
}

}  // namespace
