/*
 * Sends events through AnalyticsService into the installed log and checks both places they end up:
 * the in-memory list of the current run and a file with one JSON object per line. The file
 * outlives a run, so a later run appends to it, and AnalyticsLog::ReadFile turns it back into
 * records. Other tests disturb that path with a half-written last line, a folder in place of the
 * file, no file at all, and a writer killed midway.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/analytics_log.h"
#include "analytics/analytics_service.h"
#include "engine/core/debug.h"
#include "engine/core/local_time.h"
#include "support/game_fixture.h"

using namespace Torvane;
using Torvane::Engine::LocalDateTime;
using Torvane::Engine::LocalTime;

namespace {
class AnalyticsLogTest : public Testing::GameFixture {
protected:
    // The time override is static state, so a test that pins the clock would pass its fixed time
    // on to later tests if it were not cleared here.
    void TearDown() override {
        LocalTime::ClearOverride();
        GameFixture::TearDown();
    }
    std::filesystem::path LogPath() const { return dataDir.path() / AnalyticsLog::kFileName; }

    // Splits at each newline and drops it. An unterminated tail still counts as a line, so "a\nb"
    // and "a\nb\n" both give two entries; a caller that cares about the final newline has to check
    // the text itself.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        if (start < text.size()) lines.push_back(text.substr(start));
        return lines;
    }
};
}  // namespace

TEST_F(AnalyticsLogTest, EachEventIsOneStampedJsonLine) {
    auto log = InstallAnalytics();
    // Pins the wall clock only. The engine clock is stepped separately, so the two stamps are told
    // apart: the local time stays at 10:15:50 while three seconds pass.
    LocalTime::SetOverride(LocalDateTime{2024, 5, 1, 10, 15, 50});
    Step(30, 0.1f);  // 3 s on the engine clock
    AnalyticsService::SendEvent("Player_session _1_minutes");
    AnalyticsService::SendEvent("PVP_won_Kingdom");

    const std::string text = Testing::ReadFile(LogPath());
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(text.back(), '\n');
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first.at("event"), "Player_session _1_minutes");  // the space stays
    EXPECT_EQ(first.at("time"), "2024-05-01T10:15:50");
    // A tolerance is needed because 0.1f is not exact in binary and thirty steps add up the
    // rounding.
    EXPECT_NEAR(first.at("realtimeSinceStartup").get<double>(), 3.0, 1e-3);
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("event"), "PVP_won_Kingdom");

    ASSERT_EQ(log->Events().size(), 2u);
    EXPECT_EQ(log->Events()[0].eventName, "Player_session _1_minutes");
    EXPECT_EQ(log->Events()[0].localTime, "2024-05-01T10:15:50");
    EXPECT_EQ(AnalyticsLog::ReadFile(LogPath()), log->Events());
}

TEST_F(AnalyticsLogTest, SecondRunAppendsAfterTheFirstRunsLines) {
    {
        // The inner scope ends the test's own handle on the first log before Reset lets go of the
        // sink.
        auto first = InstallAnalytics();
        AnalyticsService::SendEvent("Game_start_loading");
        AnalyticsService::SendEvent("Game_finish_Loading");
    }
    AnalyticsService::Reset();  // the first run's log closes with its sink

    auto second = InstallAnalytics();
    AnalyticsService::SendEvent("tutorial_start");
    ASSERT_EQ(second->Events().size(), 1u);  // memory holds this run only

    std::vector<std::string> names;
    for (const AnalyticsRecord& r : AnalyticsLog::ReadFile(LogPath())) names.push_back(r.eventName);
    EXPECT_EQ(names, (std::vector<std::string>{"Game_start_loading", "Game_finish_Loading", "tutorial_start"}));
}

TEST_F(AnalyticsLogTest, TornLastLineOfAKilledRunIsSkippedAndNotGluedToTheNext) {
    // The second line has no closing brace and no newline. If "B" were written straight after it,
    // both would form one unparsable line and "B" would be lost too.
    Testing::WriteFile(LogPath(), "{\"time\":\"2024-01-01T12:00:00\",\"realtimeSinceStartup\":1,\"event\":\"A\"}\n"
                                  "{\"time\":\"2024-01-01T12:00:01\",\"realt");
    InstallAnalytics();
    AnalyticsService::SendEvent("B");

    // Starts after the send, so the errors checked below come from reading the file: they must
    // name the line and the path.
    Engine::LogCapture capture;
    std::vector<std::string> names;
    for (const AnalyticsRecord& r : AnalyticsLog::ReadFile(LogPath())) names.push_back(r.eventName);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(capture.HasError("line 2"));
    EXPECT_TRUE(capture.HasError(LogPath().string()));
}

TEST_F(AnalyticsLogTest, NamesNeedingEscapesStayReadable) {
    auto log = InstallAnalytics();
    // The newline matters most: written raw it would split the record over two lines, which is why
    // the raw line count is checked before the name is read back.
    const std::string name = "Tutorial_\"quoted\"\\path\nnext";
    AnalyticsService::SendEvent(name);
    EXPECT_EQ(Lines(Testing::ReadFile(LogPath())).size(), 1u);
    const auto records = AnalyticsLog::ReadFile(LogPath());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].eventName, name);
}

TEST_F(AnalyticsLogTest, UnopenableFileIsReportedAndEventsStayInMemory) {
    std::filesystem::create_directories(LogPath());  // a folder where the file should be
    // Must exist before the install, since that is when the failed open is reported.
    Engine::LogCapture capture;
    auto log = InstallAnalytics();
    EXPECT_FALSE(log->IsWritingToFile());
    EXPECT_TRUE(capture.HasError(LogPath().string()));
    AnalyticsService::SendEvent("PVP_game_started");
    ASSERT_EQ(log->Events().size(), 1u);
    EXPECT_EQ(log->Events()[0].eventName, "PVP_game_started");
}

// No file is a normal state, such as before a first run, so unlike a torn line it logs no error.
TEST_F(AnalyticsLogTest, MissingFileReadsAsEmpty) {
    Engine::LogCapture capture;
    EXPECT_TRUE(AnalyticsLog::ReadFile(LogPath()).empty());
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(AnalyticsLogTest, KilledWriterKeepsEveryConfirmedLine) {
    InstallAnalytics();
    AnalyticsService::SendEvent("before");
    const auto confirmed = Testing::RunWriterUntilKilled(0, 200, [](int n) {
        AnalyticsService::SendEvent("event_" + std::to_string(n));
        return true;
    });
    ASSERT_TRUE(confirmed.has_value());

    Engine::LogCapture capture;  // a torn last line is allowed, and skipped
    const auto records = AnalyticsLog::ReadFile(LogPath());
    // Numbers start at 0, so a last confirmed number of 41 means 42 events, plus "before": at
    // least 43 records. More are allowed, as a line may reach the file before its confirmation
    // does.
    ASSERT_GE(records.size(), static_cast<std::size_t>(*confirmed) + 2);
    EXPECT_EQ(records[0].eventName, "before");
    // Record i must hold number i - 1, which rules out gaps and repeats, also among lines past the
    // last confirmed one.
    for (std::size_t i = 1; i < records.size(); ++i) EXPECT_EQ(records[i].eventName, "event_" + std::to_string(i - 1));
}
