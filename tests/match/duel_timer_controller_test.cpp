/*
 * Drives a match timer through idle, running, paused and resumed spells of 0.1-second steps and
 * watches what it sends to its label. A label double counts the shows and keeps the times it
 * receives, so both the clock and its display can be checked.
 */
#include "match/duel_timer_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"
#include "core/popup.h"

using namespace Torvane;

namespace {

class FakeTimerLabel : public UI::Popup, public ITimerLabel {
public:
    void UpdateTimerValue(float time) override { values.push_back(time); }
    void Show() override {
        ++shows;
        UI::Popup::Show();
    }
    std::vector<float> values;
    int shows = 0;
};

class DuelTimerControllerTest : public Testing::GameFixture {};

}  // namespace

TEST_F(DuelTimerControllerTest, CountsDownOnlyWhileRunningAndShowsTheLabelOnce) {
    auto& label = Engine::World::CreateGameObject("Label").AddComponent<FakeTimerLabel>();
    auto& timer = Engine::World::CreateGameObject("Timer").AddComponent<DuelTimerController>();
    timer.matchTimer = 10.0f;
    timer.gameTimerLabel = Engine::Ref<ITimerLabel>(&label);
    Step(5, 0.1f);
    EXPECT_FLOAT_EQ(timer.MatchTimer(), 10.0f);
    EXPECT_EQ(label.shows, 0);

    timer.StartTimer();
    Step(5, 0.1f);
    // Five steps of 0.1 take 10 down to 9.5; repeated float subtraction is inexact, hence the
    // tolerance.
    EXPECT_NEAR(timer.MatchTimer(), 9.5f, 1e-4f);
    EXPECT_EQ(label.shows, 1);
    // One label update for each running step.
    ASSERT_EQ(label.values.size(), 5u);
    EXPECT_NEAR(label.values.back(), 9.5f, 1e-4f);

    timer.PauseTimer();
    Step(5, 0.1f);
    EXPECT_NEAR(timer.MatchTimer(), 9.5f, 1e-4f);
    timer.StartTimer();
    Step(1, 0.1f);
    EXPECT_EQ(label.shows, 1);  // once per match
}
