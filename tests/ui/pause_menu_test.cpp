/*
 * Exercises the pause menu, the pause button and the speed button together in one battle HUD. Taps
 * and key presses enter through the fixture, and their effects are read from the controller, the
 * unit's counters, the game speed and the active application state. Game speed is shared across
 * the whole process, so a test that changes it affects whatever reads it next. The last test
 * checks the limits of that speed without any HUD.
 */
#include "ui/pause_menu.h"

#include <cmath>

#include <gtest/gtest.h>

#include "content/prefabs/battle_hud_prefab.h"
#include "core/state/main_menu_state.h"
#include "engine/core/game_object.h"
#include "engine/core/task.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "match/game_speed.h"
#include "match/match_fixture.h"
#include "ui/game_speed_button.h"
#include "ui/hud_fixture.h"
#include "ui/pause_button.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

class PauseMenuTest : public Testing::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        controller = &World::CreateGameObject("GameController").AddComponent<Testing::PlainGameController>();
        unit = &World::CreateGameObject("Unit").AddComponent<Testing::Freezable>();
        GameObject& hud = World::Instantiate(
            Prefab("Hud", [](GameObject& root) { Content::BattleHudPrefab::BuildHud(root, true); }));
        pause = hud.GetComponentInChildren<GameUI::PauseButton>();
        // The menu starts out inactive, so the search is told to include inactive objects.
        menu = hud.GetComponentInChildren<UI::PauseMenu>(true);
        speed = hud.GetComponentInChildren<GameUI::GameSpeedButton>();
        Step();
    }

    Testing::PlainGameController* controller = nullptr;
    Testing::Freezable* unit = nullptr;
    GameUI::PauseButton* pause = nullptr;
    UI::PauseMenu* menu = nullptr;
    GameUI::GameSpeedButton* speed = nullptr;
};

TEST_F(PauseMenuTest, PausingShowsTheMenuAndResumeContinuesTheMatch) {
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->gameObject().activeSelf());
    Tap(*pause->pauseButton.Get());
    // The checks that follow tap a button inside the menu, so the test stops here if the menu did
    // not open.
    ASSERT_TRUE(menu->gameObject().activeSelf());
    EXPECT_EQ(unit->pauses, 1);
    // The test's state is not a duel or a level, and there is no settings window yet.
    EXPECT_FALSE(menu->restartButton->gameObject().activeSelf());
    EXPECT_TRUE(menu->resumeButton->gameObject().activeInHierarchy());

    Tap(*menu->resumeButton.Get());
    EXPECT_FALSE(controller->GamePaused());
    EXPECT_EQ(unit->unpauses, 1);
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EXPECT_TRUE(pause->pauseImage->enabled());
}

TEST_F(PauseMenuTest, PTogglesThePauseAndQuitLeavesForTheMainMenu) {
    // The key takes the same path as the button. Two frames leave time for the press to be read
    // and for the menu to follow.
    input->KeyPress(KeyCode::P);
    Step(2);
    EXPECT_TRUE(controller->GamePaused());
    EXPECT_TRUE(menu->gameObject().activeSelf());
    input->KeyPress(KeyCode::P);
    Step(2);
    EXPECT_FALSE(controller->GamePaused());
    EXPECT_FALSE(menu->gameObject().activeSelf());

    // A speed other than 1 is set first, as otherwise the reset on leaving could not be seen.
    // Quitting happens from the paused state, so the pause has to be lifted too.
    Core::GameSpeed::Set(4.0f);
    input->KeyPress(KeyCode::P);
    Step(2);
    Tap(*menu->quitButton.Get());
    EXPECT_FLOAT_EQ(Core::GameSpeed::Current(), 1.0f);  // the speed goes with the match's state
    EXPECT_FALSE(controller->GamePaused());  // nothing stays frozen behind the menu
    // The cast gives null for any other state, so this passes only once the main menu state is
    // current.
    EXPECT_NE(dynamic_cast<Core::State::MainMenuState*>(states->CurrentState()), nullptr);
}

TEST_F(PauseMenuTest, TheSpeedButtonCyclesTheKeysPickAndTheLabelFollows) {
    const Text& label = *speed->label.Get();
    EXPECT_EQ(label.text(), "1x");
    const struct {
        float expected;
        const char* text;
    } presses[] = {{2.0f, "2x"}, {4.0f, "4x"}, {0.5f, "0.5x"}, {1.0f, "1x"}};
    for (const auto& press : presses) {
        Tap(*speed->button.Get());
        EXPECT_FLOAT_EQ(Time::timeScale(), press.expected);
        // Scaled time and the task clock must change together, or waits inside tasks would drift
        // from the match.
        EXPECT_DOUBLE_EQ(Tasks::Rate(), press.expected);
        EXPECT_EQ(label.text(), press.text);
    }
    // The key goes straight from 1x to 4x without passing 2x.
    input->KeyPress(KeyCode::Alpha4);
    Step(2);
    EXPECT_FLOAT_EQ(Core::GameSpeed::Current(), 4.0f);
    EXPECT_EQ(label.text(), "4x");
    // 0.25 is not in the button's cycle and is set without the button, so the label has to follow
    // the current speed and not the last press.
    Core::GameSpeed::Set(0.25f);  // as the debug panel may
    Step();
    EXPECT_EQ(label.text(), "0.25x");

    // The pause still stops the match's objects whatever the speed.
    Tap(*pause->pauseButton.Get());
    EXPECT_EQ(unit->pauses, 1);
    EXPECT_TRUE(controller->GamePaused());
}

TEST(GameSpeedTest, SetClampsToTheRangeAndIgnoresNonNumbers) {
    const struct {
        float asked;
        // Set returns the speed now in force: 0.1 and -1 rise to 0.25, and 8 drops to 4. The NaN
        // row depends on the row before it, because a non-number leaves the previous 2 in place.
        float set;
    } cases[] = {{0.1f, 0.25f}, {8.0f, 4.0f}, {2.0f, 2.0f}, {std::nanf(""), 2.0f}, {-1.0f, 0.25f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Core::GameSpeed::Set(c.asked), c.set) << c.asked;
    // No fixture restores the speed here, so the test puts it back to 1 itself.
    Core::GameSpeed::Set(1.0f);
}

}  // namespace
