/*
 * Checks the match timer label on its own and when driven by the duel clock. UpdateTimerValue
 * turns seconds into text and switches to red below ten seconds, a change that is not undone. In
 * the last test DuelTimerController feeds the label, shows it once and keeps counting.
 */
#include "ui/game_timer_label.h"

#include <gtest/gtest.h>

#include "content/prefabs/battle_hud_prefab.h"
#include "engine/math/color.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "match/duel_timer_controller.h"
#include "support/game_fixture.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

class GameTimerLabelTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameObject& root = World::Instantiate(Prefab("Timer", &Content::BattleHudPrefab::BuildTimerLabel));
        label = root.GetComponent<UI::GameTimerLabel>();
    }
    const Text& TextOf() const { return *label->text.Get(); }

    UI::GameTimerLabel* label = nullptr;
};

struct TimerCase {
    float time;
    const char* text;
    bool red;
};

TEST_F(GameTimerLabelTest, MinutesAndSecondsAndTheLastTenSecondsInRed) {
    // Fractions are cut off and not rounded: 59.99 gives 0:59. Exactly 10 is still in the normal
    // colour and format, while 9.5 is red and pads its minutes, as 00:09. Below zero, -0.02 is
    // shown as 00:00.
    const TimerCase cases[] = {
        {180.0f, "3:00", false}, {75.0f, "1:15", false}, {600.0f, "10:00", false}, {59.99f, "0:59", false},
        {10.0f, "0:10", false},  {9.5f, "00:09", true},  {0.4f, "00:00", true},    {-0.02f, "00:00", true},
    };
    for (const TimerCase& c : cases) {
        // A new label for each case, because red is permanent and would carry over from one row to
        // the next.
        GameObject& root = World::Instantiate(Prefab("Timer", &Content::BattleHudPrefab::BuildTimerLabel));
        auto* fresh = root.GetComponent<UI::GameTimerLabel>();
        fresh->UpdateTimerValue(c.time);
        EXPECT_EQ(fresh->text->text(), c.text) << c.time << " s";
        EXPECT_EQ(fresh->IsRed(), c.red) << c.time << " s";
        EXPECT_EQ(fresh->text->color == Color::red(), c.red) << c.time << " s";
    }
}

TEST_F(GameTimerLabelTest, OnceRedItStaysRed) {
    label->UpdateTimerValue(9.0f);
    label->UpdateTimerValue(75.0f);
    EXPECT_EQ(TextOf().text(), "1:15");
    EXPECT_EQ(TextOf().color, Color::red());
}

TEST_F(GameTimerLabelTest, TheDuelClockShowsTheLabelAtItsFirstRunningFrameAndCountsDown) {
    EXPECT_FALSE(label->gameObject().activeSelf());
    auto& clock = World::CreateGameObject("DuelTimer").AddComponent<DuelTimerController>();
    // One second above the first expected text: the first running frame of 1 s takes 76 down to
    // 75, shown as 1:15.
    clock.matchTimer = 76.0f;
    clock.gameTimerLabel = label;
    Step();
    EXPECT_FALSE(label->gameObject().activeSelf());  // not running yet
    clock.StartTimer();
    Step(1, 1.0f);
    EXPECT_TRUE(label->gameObject().activeSelf());
    EXPECT_EQ(TextOf().text(), "1:15");
    // Closed by hand, the label must stay hidden while its text still moves on to 1:14.
    label->Close();
    Step(1, 1.0f);
    EXPECT_FALSE(label->gameObject().activeSelf());  // shown once per match
    EXPECT_EQ(TextOf().text(), "1:14");
}

}  // namespace
