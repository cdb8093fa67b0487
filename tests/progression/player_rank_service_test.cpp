/*
 * Checks how PlayerRankService keeps the duel score and the best score reached, both stored as
 * ints in PlayerPrefs. Each test prepares the keys, builds a service that reads them, then applies
 * score changes and compares the getters, the stored values and the analytics events. The fixture
 * collects event names through a sink, which shows that an event goes out when the best score
 * rises and not on other changes.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "analytics/analytics_service.h"
#include "engine/core/debug.h"
#include "engine/storage/player_prefs.h"
#include "progression/player_rank_service.h"
#include "support/storage_fixture.h"

using namespace Torvane;
using Torvane::Engine::PlayerPrefs;
using Torvane::Services::PlayerRankService;

namespace {
class PlayerRankServiceTest : public Testing::StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        // The sink captures this fixture, so TearDown has to reset it before the fixture goes
        // away.
        AnalyticsService::SetSink([this](std::string_view name) { events.emplace_back(name); });
    }
    void TearDown() override {
        AnalyticsService::Reset();
        StorageFixture::TearDown();
    }
    // Call this before building the service, which reads the keys in its constructor.
    static void Store(int score, int maxScore) {
        PlayerPrefs::SetInt("PlayerScore", score);
        PlayerPrefs::SetInt("PlayerMaxScore", maxScore);
    }
    std::vector<std::string> events;
};
}  // namespace

TEST_F(PlayerRankServiceTest, FirstStartCreatesBothKeysWithZero) {
    PlayerRankService service;
    EXPECT_EQ(service.GetPlayerScore(), 0);
    ASSERT_TRUE(PlayerPrefs::HasKey("PlayerScore"));
    ASSERT_TRUE(PlayerPrefs::HasKey("PlayerMaxScore"));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerScore", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerMaxScore", -1), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(PlayerRankServiceTest, ScoreMoves) {
    struct Case {
        int score, maxScore, delta;
        int newScore, newMax;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {10, 10, -25, 0, 10, {}},                  // never below 0
        {0, 0, -25, 0, 0, {}},
        {0, 0, 25, 25, 25, {"PVP_rating_25"}},    // a new highest rating
        {0, 50, 25, 25, 50, {}},                  // below the best: no event
        {50, 50, -25, 25, 50, {}},
        {25, 50, 25, 50, 50, {}},                 // equal to the best is not a new best
        {50, 50, 25, 75, 75, {"PVP_rating_75"}},
        {std::numeric_limits<int>::max() - 5, std::numeric_limits<int>::max() - 5, 25, std::numeric_limits<int>::max(),
         std::numeric_limits<int>::max(), {"PVP_rating_" + std::to_string(std::numeric_limits<int>::max())}},
    };
    // For {0, 50, 25} the score rises to 25 but the best stays 50, so no event is sent. In the
    // last row max - 5 + 25 would overflow, so the score stops at the largest int and still counts
    // as a new best.
    for (const Case& c : cases) {
        Store(c.score, c.maxScore);
        // Events from the previous case would otherwise be compared with this one.
        events.clear();
        PlayerRankService service;
        ASSERT_EQ(service.GetPlayerScore(), c.score);
        service.AddScore(c.delta);
        const std::string where = std::to_string(c.score) + " + " + std::to_string(c.delta);
        EXPECT_EQ(service.GetPlayerScore(), c.newScore) << where;
        EXPECT_EQ(service.GetPlayerMaxScore(), c.newMax) << where;
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerScore", -1), c.newScore) << where;
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerMaxScore", -1), c.newMax) << where;
        EXPECT_EQ(events, c.events) << where;
    }
}

TEST_F(PlayerRankServiceTest, ANewServiceReadsWhatTheLastOneStored) {
    {
        PlayerRankService service;
        service.AddScore(25);
        service.AddScore(25);
        // The score runs 25, 50, 25, so the best stays at 50 and this fall adds no third event.
        service.AddScore(-25);
    }
    PlayerPrefs::Close();  // as on the next start
    PlayerRankService next;
    EXPECT_EQ(next.GetPlayerScore(), 25);
    EXPECT_EQ(next.GetPlayerMaxScore(), 50);
    EXPECT_EQ(events, (std::vector<std::string>{"PVP_rating_25", "PVP_rating_50"}));
}

TEST_F(PlayerRankServiceTest, TextUnderAScoreKeyIsReportedAndReadAsZero) {
    PlayerPrefs::SetString("PlayerScore", "lots");
    PlayerPrefs::SetInt("PlayerMaxScore", 100);
    Engine::LogCapture capture;
    PlayerRankService service;
    // The error is expected before any getter is called, so the constructor itself must read the
    // key.
    EXPECT_TRUE(capture.HasError("\"PlayerScore\""));
    EXPECT_EQ(service.GetPlayerScore(), 0);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerScore"), "lots");  // not overwritten until a duel ends
    // One unreadable key does not affect the other: the best score is still read as 100.
    EXPECT_EQ(service.GetPlayerMaxScore(), 100);
}
