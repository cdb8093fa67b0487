/*
 * Plays the pause button of the real battle HUD against a plain game controller and a unit that
 * counts its pauses. Presses go through the fixture's Tap, and the checks compare the controller's
 * state, the unit's counters and the three pictures the button switches. The controller, unit and
 * HUD are all created before the first frame runs.
 */
#include "ui/pause_button.h"

#include <gtest/gtest.h>

#include "content/prefabs/battle_hud_prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/core/world.h"
#include "match/match_fixture.h"
#include "ui/hud_fixture.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

class PauseButtonTest : public Testing::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        controller = &World::CreateGameObject("GameController").AddComponent<Testing::PlainGameController>();
        unit = &World::CreateGameObject("Unit").AddComponent<Testing::Freezable>();
        GameObject& hud = World::Instantiate(
            Prefab("Hud", [](GameObject& root) { Content::BattleHudPrefab::BuildHud(root, true); }));
        pause = hud.GetComponentInChildren<GameUI::PauseButton>();
        Step();
    }

    Testing::PlainGameController* controller = nullptr;
    Testing::Freezable* unit = nullptr;
    GameUI::PauseButton* pause = nullptr;
};

TEST_F(PauseButtonTest, APressPausesTheMatchAndTheNextContinuesIt) {
    const Button& face = *pause->pauseButton.Get();
    EXPECT_TRUE(pause->pauseImage->enabled());
    EXPECT_FALSE(pause->continueImage->enabled());
    EXPECT_FALSE(pause->pauseScreen->enabled());

    Tap(face);
    EXPECT_TRUE(controller->GamePaused());
    // An exact count of one also catches a press that is delivered twice.
    EXPECT_EQ(unit->pauses, 1);
    EXPECT_FALSE(pause->pauseImage->enabled());
    EXPECT_TRUE(pause->continueImage->enabled());
    EXPECT_TRUE(pause->pauseScreen->enabled());

    Tap(face);  // the continue picture now takes the press
    EXPECT_FALSE(controller->GamePaused());
    EXPECT_EQ(unit->unpauses, 1);
    EXPECT_TRUE(pause->pauseImage->enabled());
    EXPECT_FALSE(pause->continueImage->enabled());
    EXPECT_FALSE(pause->pauseScreen->enabled());
}

TEST_F(PauseButtonTest, AMatchPausedElsewhereIsContinuedByThePress) {
    // The match is paused without the button. The press must go by the controller's state, since a
    // button that only alternated on its own presses would try to pause again.
    controller->PauseGame();
    Tap(*pause->pauseButton.Get());
    EXPECT_FALSE(controller->GamePaused());
    EXPECT_TRUE(pause->pauseImage->enabled());
}

}  // namespace
