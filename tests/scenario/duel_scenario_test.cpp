// Whole duels through the executable: the command line a person or a script uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/paths.h"
#include "support/run_command.h"
#include "support/storage_fixture.h"

namespace {

using nlohmann::json;

// Plays complete duels by launching the game as a child process and judging it by exit code,
// output and JSON report. Duel builds the command line, runs it and packs the three results into a
// DuelRun; ExpectFinishedDuel then checks what holds for a duel played to its end, and the tests
// add their own expectations. Runs share state only through the data folder: tests that reuse one
// TempDir see the rating carry over, while a new TempDir starts without a stored one.
struct DuelRun {
    int exitCode = -1;
    std::string output;
    json report;
};

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One headless autoplay duel with its report and the player's data in `data`.
DuelRun Duel(int seed, const std::filesystem::path& data, const std::string& extra = "") {
    const std::filesystem::path reportFile = data / "report.json";
    // Several tests run more than one duel in the same folder. Without this, a run that writes no
    // report would be credited with the previous duel's.
    std::filesystem::remove(reportFile);
    const std::string command = Torvane::Testing::TorvaneBinary().string() +
                                " --headless --start duel --autoplay --seed " + std::to_string(seed) + " --report " +
                                reportFile.string() + " --data-dir " + data.string() + " " + extra + " 2>&1";
    DuelRun run;
    const Torvane::Testing::CommandRun done = Torvane::Testing::RunCommand(command);
    run.exitCode = done.exitCode;
    run.output = done.output;
    // With exceptions switched off, malformed text parses to a discarded value instead of
    // throwing. That value and the null left by an absent file both fail the callers' is_object()
    // check, which prints the output.
    if (std::filesystem::exists(reportFile)) run.report = json::parse(ReadText(reportFile), nullptr, false);
    return run;
}

// Wall time differs from run to run even for one seed, so it has to go before two reports are
// compared. The by-value parameter keeps the caller's report whole.
json WithoutWallSeconds(json report) {
    report.erase("wallSeconds");
    return report;
}

// Matches do not overlap, since the search resumes behind each hit. `what` must not be empty, or
// the position would stop advancing.
int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
    return count;
}

// An ASSERT here returns from this helper only, so the calling test carries on after a failure.
void ExpectFinishedDuel(const DuelRun& run, const std::string& race, const std::string& opponentRace) {
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.report.is_object()) << run.output;
    const json& r = run.report;
    EXPECT_TRUE(r["winner"] == "player" || r["winner"] == "opponent") << r.dump(2);
    EXPECT_TRUE(r["endedBy"] == "castle" || r["endedBy"] == "clock") << r.dump(2);
    EXPECT_GT(r["simulatedSeconds"].get<double>(), 0.0);
    EXPECT_LE(r["simulatedSeconds"].get<double>(), 180.1);  // the clock ends it at the latest
    // Together with the upper bound above, a duel ended by the clock must last between 179 and
    // 180.1 simulated seconds; one ended by a castle may be shorter.
    if (r["endedBy"] == "clock") {
        EXPECT_GT(r["simulatedSeconds"].get<double>(), 179.0);
    }
    EXPECT_GT(r["frames"].get<long>(), 0);
    EXPECT_GE(r["wallSeconds"].get<double>(), 0.0);
    EXPECT_EQ(r["player"]["race"], race);
    EXPECT_EQ(r["opponent"]["race"], opponentRace);
    // The autoplayer plays: it builds, and the opponent builds too.
    EXPECT_GT(r["player"]["buildingsPlaced"].get<int>(), 0) << r.dump(2);
    EXPECT_GT(r["opponent"]["buildingsPlaced"].get<int>(), 0) << r.dump(2);
    EXPECT_GT(r["player"]["unitsSpawned"].get<int>(), 0) << r.dump(2);
    EXPECT_EQ(r["opponent"]["spellsCast"], 0);  // the opponent casts no spells
}

}  // namespace

TEST(DuelScenario, SeedsFinishWithAWinnerAndTwoRunsOfASeedGiveTheSameReport) {
    for (int seed : {1, 4, 7}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Each run gets its own folder because the stored rating would otherwise carry into the
        // second run and change its ratingBefore.
        Torvane::Testing::TempDir first, second;
        const DuelRun a = Duel(seed, first.path());
        const DuelRun b = Duel(seed, second.path());
        ExpectFinishedDuel(a, "Kingdom", "Immortals");
        ASSERT_TRUE(b.report.is_object()) << b.output;
        EXPECT_EQ(WithoutWallSeconds(a.report), WithoutWallSeconds(b.report));
    }
}

TEST(DuelScenario, RatingExperienceAndAnalyticsFollowEachResult) {
    Torvane::Testing::TempDir data;
    int rating = 0, won = 0, lost = 0;
    for (int seed : {2, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const DuelRun run = Duel(seed, data.path());
        ExpectFinishedDuel(run, "Kingdom", "Immortals");
        const json& r = run.report;
        EXPECT_EQ(r["ratingBefore"], rating) << "the stored rating carries over to the next duel";
        const bool playerWon = r["winner"] == "player";
        // The rating moves by 25 and stops at zero: a first loss leaves 0, a win followed by a
        // loss goes 0, 25, 0.
        rating = std::max(0, rating + (playerWon ? 25 : -25));
        EXPECT_EQ(r["ratingAfter"], rating);
        // Experience is worked out from the rating after the duel, in whole numbers: a first win
        // gives 25 / 2 + 100 = 112, a first loss 0 / 5 = 0.
        EXPECT_EQ(r["experienceGained"], playerWon ? rating / 2 + 100 : rating / 5);
        (playerWon ? won : lost)++;
    }
    const std::string analytics = ReadText(data / "analytics.jsonl");
    EXPECT_EQ(Count(analytics, "\"PVP_game_started\""), 2) << analytics;
    EXPECT_EQ(Count(analytics, "\"PVP_started_race_Kingdom\""), 2) << analytics;
    EXPECT_EQ(Count(analytics, "\"PVP_won_Kingdom\""), won) << analytics;
    EXPECT_EQ(Count(analytics, "\"PVP_lost_Kingdom\""), lost) << analytics;
    EXPECT_EQ(Count(analytics, "\"PVP_game_aborted\""), 0) << analytics;
}

TEST(DuelScenario, TheImmortalsMeetTheKingdom) {
    Torvane::Testing::TempDir data;
    const DuelRun run = Duel(5, data.path(), "--race Immortals");
    ExpectFinishedDuel(run, "Immortals", "Kingdom");
    EXPECT_EQ(Count(ReadText(data / "analytics.jsonl"), "\"PVP_started_race_Immortals\""), 1);
}

TEST(DuelScenario, AnUnknownRaceOrMatchIsRefused) {
    Torvane::Testing::TempDir data;
    EXPECT_NE(Duel(1, data.path(), "--race Elves").exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(data / "report.json"));
    // Duel always passes "--start duel", so the unknown match needs a command line of its own.
    const std::string command =
        Torvane::Testing::TorvaneBinary().string() + " --headless --start siege --frames 5 >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_NE(WEXITSTATUS(status), 0);
}

TEST(DuelScenario, TheOpponentsRaceAndTheStoredRatingComeFromTheCommandLine) {
    struct Case {
        std::string extra;
        std::string race, opponentRace;
        int ratingBefore;
    };
    const Case cases[] = {
        {"--opponent-race Kingdom", "Kingdom", "Kingdom", 0},
        {"--race Immortals --opponent-race Immortals", "Immortals", "Immortals", 0},
        {"--race Immortals --opponent-race Kingdom", "Immortals", "Kingdom", 0},
        {"--rating 300", "Kingdom", "Immortals", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        Torvane::Testing::TempDir data;
        const DuelRun run = Duel(6, data.path(), c.extra);
        ExpectFinishedDuel(run, c.race, c.opponentRace);
        const json& r = run.report;
        EXPECT_EQ(r["ratingBefore"], c.ratingBefore);
        // The comparison acts as a factor of 0 or 1, so a loss costs nothing at rating 0, while
        // from 300 it leads to 275 and a win to 325.
        EXPECT_EQ(r["ratingAfter"], c.ratingBefore + (r["winner"] == "player" ? 25 : -25 * (c.ratingBefore > 0)));
    }
}

TEST(DuelScenario, AStoredRatingStaysForTheNextDuelAndABadOneIsRefused) {
    Torvane::Testing::TempDir data;
    const DuelRun first = Duel(6, data.path(), "--rating 200");
    ASSERT_TRUE(first.report.is_object()) << first.output;
    // No --rating this time, so the value can only come from what the first duel stored.
    const DuelRun second = Duel(7, data.path());
    ASSERT_TRUE(second.report.is_object()) << second.output;
    EXPECT_EQ(second.report["ratingBefore"], first.report["ratingAfter"]);
    for (const char* bad : {"--rating -5", "--rating many", "--opponent-race Elves"}) {
        SCOPED_TRACE(bad);
        Torvane::Testing::TempDir other;
        EXPECT_NE(Duel(1, other.path(), bad).exitCode, 0);
        EXPECT_FALSE(std::filesystem::exists(other / "report.json"));
    }
}
