/*
 * Drives a session tracker with engine frames and pause notifications, and checks the milestone
 * events and away times it reports. Frames advance a session timer; passing the next mark sends
 * one event and moves on to the following mark. Pausing stores the local time in PlayerPrefs, and
 * resuming reads it back, reports the minutes away through OnAppFocused and restarts the session
 * if they exceed sessionEndDelay. Other tests cover absent or unreadable stored times, a stopped
 * game clock and milestones out of order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/analytics_service.h"
#include "analytics/game_session_tracker.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/local_time.h"
#include "engine/core/engine.h"
#include "engine/storage/player_prefs.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"

using namespace Torvane;
using Torvane::Engine::LocalDateTime;
using Torvane::Engine::LocalTime;
using Torvane::Engine::PlayerPrefs;

namespace {
/// A tracker with milestones 1, 5 and 10 minutes, a 5-minute session end, and the events
/// and away times it reports.
class GameSessionTrackerTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AnalyticsService::SetSink([this](std::string_view name) { events.emplace_back(name); });
        GameSessionTracker::OnAppFocused.Subscribe([this](double minutes) { away.push_back(minutes); });
        tracker = &Engine::World::CreateGameObject("SessionTracker").AddComponent<GameSessionTracker>();
        tracker->timeMilestones = {1, 5, 10};
        tracker->sessionEndDelay = 5.0f;
    }
    // OnAppFocused is static and its subscriber captures this fixture, so it has to be cleared
    // here; otherwise a resume in a later test would write into a destroyed vector.
    void TearDown() override {
        GameSessionTracker::OnAppFocused.Clear();
        LocalTime::ClearOverride();
        GameFixture::TearDown();
    }

    // Two frames a second, because 0.5 is exact in binary: sixty seconds sum to exactly 60, which
    // the boundary check on the first milestone relies on.
    static void PlaySeconds(int seconds) { Step(seconds * 2, 0.5f); }
    // Moves only the wall clock between the two notifications. No frame runs, so the absence
    // itself adds nothing to the session timer.
    static void GoAway(const LocalDateTime& leave, const LocalDateTime& back) {
        LocalTime::SetOverride(leave);
        Engine::Application::NotifyPause(true);
        LocalTime::SetOverride(back);
        Engine::Application::NotifyPause(false);
    }
    static std::string Milestone(int minutes) { return "Player_session _" + std::to_string(minutes) + "_minutes"; }

    GameSessionTracker* tracker = nullptr;
    std::vector<std::string> events;
    std::vector<double> away;
};
}  // namespace

TEST_F(GameSessionTrackerTest, FirstMilestoneAfterSixtyOneSeconds) {
    PlaySeconds(60);
    EXPECT_TRUE(events.empty());  // exactly 60 s is not past the milestone
    PlaySeconds(1);
    EXPECT_EQ(events, std::vector<std::string>{Milestone(1)});
    // 61 + 240 = 301 seconds, one past the five-minute mark.
    PlaySeconds(240);
    EXPECT_EQ(events, (std::vector<std::string>{Milestone(1), Milestone(5)}));
}

TEST_F(GameSessionTrackerTest, OneMilestonePerFrameAndNoneAfterTheLast) {
    // One frame of 700 seconds passes all three marks (60, 300 and 600), yet sends only the first.
    // The next two frames catch up, and a third finds nothing left.
    Step(1, 700.0f);
    EXPECT_EQ(events, std::vector<std::string>{Milestone(1)});
    Step(3, 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{Milestone(1), Milestone(5), Milestone(10)}));
    Step(1, 3000.0f);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(tracker->nextSessionMilestoneIndex(), 3);
}

TEST_F(GameSessionTrackerTest, AbsenceLongerThanTheDelayStartsANewSession) {
    PlaySeconds(61);
    // The stored time drops its seconds, so 10:00:30 counts as 10:00 and the absence as 301
    // seconds, over the limit although only 271 really passed.
    GoAway({2024, 5, 1, 10, 0, 30}, {2024, 5, 1, 10, 5, 1});  // 5.02 minutes from 10:00
    EXPECT_EQ(tracker->nextSessionMilestoneIndex(), 0);
    EXPECT_EQ(tracker->sessionTimer(), 0.0f);
    PlaySeconds(61);
    EXPECT_EQ(events, (std::vector<std::string>{Milestone(1), Milestone(1)}));
}

TEST_F(GameSessionTrackerTest, ShortAbsenceKeepsTheSession) {
    PlaySeconds(61);
    GoAway({2024, 5, 1, 10, 0, 30}, {2024, 5, 1, 10, 5, 0});  // exactly 5 minutes: not longer
    ASSERT_EQ(away.size(), 1u);
    EXPECT_DOUBLE_EQ(away[0], 5.0);
    EXPECT_EQ(tracker->nextSessionMilestoneIndex(), 1);
    // The timer goes on from 61 to 122 seconds: the first mark is not sent again and the second,
    // at 300, is still ahead. A restarted session would have sent the first one twice.
    PlaySeconds(61);
    EXPECT_EQ(events, std::vector<std::string>{Milestone(1)});
}

TEST_F(GameSessionTrackerTest, AwayTimeIsMeasuredFromTheStoredMinute) {
    // Counted from 10:15:00, the return at 10:16:05 gives 65 seconds, not the 15 that really
    // passed.
    GoAway({2024, 5, 1, 10, 15, 50}, {2024, 5, 1, 10, 16, 5});
    ASSERT_EQ(away.size(), 1u);
    EXPECT_NEAR(away[0], 1.08, 0.005);
    EXPECT_DOUBLE_EQ(away[0], 65.0 / 60.0);
}

// Compared as exact text, so key names, their order and the lack of spaces are all part of the
// stored format.
TEST_F(GameSessionTrackerTest, BackgroundTimeIsStoredAsADateTimeCacheWithoutSeconds) {
    LocalTime::SetOverride({2024, 3, 9, 10, 15, 50});
    Engine::Application::NotifyPause(true);
    EXPECT_EQ(PlayerPrefs::GetString("SessionPauseTime"),
              R"({"Year":2024,"Month":3,"Day":9,"Hours":10,"Minutes":15})");
}

TEST_F(GameSessionTrackerTest, AwayTimeAcrossMidnight) {
    // From 23:58:00 to 00:01:30 is 3.5 minutes, with day, month and year all changing in between.
    GoAway({2024, 12, 31, 23, 58, 10}, {2025, 1, 1, 0, 1, 30});
    ASSERT_EQ(away.size(), 1u);
    EXPECT_DOUBLE_EQ(away[0], 3.5);
}

TEST_F(GameSessionTrackerTest, NoStoredTimeReportsNothing) {
    PlaySeconds(61);
    Engine::LogCapture capture;
    // A resume with no pause before it finds no stored time. That is not an error, and the running
    // session goes on.
    Engine::Application::NotifyPause(false);
    EXPECT_TRUE(away.empty());
    EXPECT_TRUE(capture.Errors().empty());
    EXPECT_EQ(tracker->nextSessionMilestoneIndex(), 1);
}

TEST_F(GameSessionTrackerTest, UnreadableStoredTimeIsReportedAndChangesNothing) {
    // Among these are text that is not JSON, a year given as a string, month 13, 29 February in a
    // non-leap year, minute 75 and an array instead of an object.
    const std::string stored[] = {
        "not json",
        R"({"Year":"2024","Month":5,"Day":1,"Hours":10,"Minutes":0})",
        R"({"Year":2024,"Month":13,"Day":1,"Hours":10,"Minutes":0})",
        R"({"Year":2023,"Month":2,"Day":29,"Hours":10,"Minutes":0})",
        R"({"Year":2024,"Month":5,"Day":1,"Hours":10,"Minutes":75})",
        R"([1,2,3])",
        "",
    };
    PlaySeconds(61);
    for (const std::string& text : stored) {
        PlayerPrefs::SetString("SessionPauseTime", text);
        // A fresh capture for each text, so an error logged for one cannot satisfy the check for
        // the next.
        Engine::LogCapture capture;
        Engine::Application::NotifyPause(false);
        EXPECT_TRUE(capture.HasError("\"SessionPauseTime\"")) << text;
        EXPECT_EQ(PlayerPrefs::GetString("SessionPauseTime"), text);  // left for inspection
    }
    EXPECT_TRUE(away.empty());
    EXPECT_EQ(tracker->nextSessionMilestoneIndex(), 1);
    Step(1);  // the game runs on
}

// A value of the wrong type under the key is reported as an error, not treated as absent.
TEST_F(GameSessionTrackerTest, StoredNumberInsteadOfTextIsReported) {
    PlayerPrefs::SetInt("SessionPauseTime", 7);
    Engine::LogCapture capture;
    Engine::Application::NotifyPause(false);
    EXPECT_TRUE(capture.HasError("\"SessionPauseTime\""));
    EXPECT_TRUE(away.empty());
}

TEST_F(GameSessionTrackerTest, SurvivesSceneLoads) {
    // SetUp never sets this flag, so the tracker must do it itself; without it a scene load would
    // destroy the object and its timer.
    EXPECT_TRUE(tracker->gameObject().isDontDestroyOnLoad());
}

TEST_F(GameSessionTrackerTest, ResetSessionTimerStartsTheMilestonesAgain) {
    PlaySeconds(301);
    EXPECT_EQ(tracker->nextSessionMilestoneIndex(), 2);
    tracker->ResetSessionTimer();
    EXPECT_EQ(tracker->nextSessionMilestoneIndex(), 0);
    EXPECT_EQ(tracker->sessionTimer(), 0.0f);
}

TEST_F(GameSessionTrackerTest, PausedGameTimeStillCountsAsSession) {
    // At scale 0 scaled time stands still, so the timer has to run on unscaled time to reach the
    // mark.
    Engine::Time::SetTimeScale(0.0f);
    PlaySeconds(61);
    EXPECT_EQ(events, std::vector<std::string>{Milestone(1)});
}

TEST(GameSessionTrackerMilestones, MilestonesOutOfOrderAreReported) {
    Engine::Engine::Reset();
    Engine::Debug::SetEcho(false);
    Engine::LogCapture capture;
    Engine::GameObject& object = Engine::World::CreateGameObject("SessionTracker");
    // Kept inactive while the component is added, so the unordered list is in place before
    // activation, after which the error is expected.
    object.SetActive(false);
    auto& tracker = object.AddComponent<GameSessionTracker>();
    tracker.timeMilestones = {1, 10, 5};
    object.SetActive(true);
    EXPECT_TRUE(capture.HasError("timeMilestones"));
    Engine::Engine::Reset();
    Engine::Debug::SetEcho(true);
}
