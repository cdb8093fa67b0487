// Duels against the scripted bot through the executable, as scripts and people start them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/paths.h"
#include "support/run_command.h"
#include "support/storage_fixture.h"

namespace {

using nlohmann::json;

// The report of one headless autoplay duel against the bot, or null when none was written.
json BotDuel(int seed, const std::filesystem::path& data, const std::string& extra, std::string& output) {
    // The report lives in the data folder, so duels run on different folders cannot read each
    // other's report.
    const std::filesystem::path reportFile = data / "report.json";
    const std::string command = Torvane::Testing::TorvaneBinary().string() +
                                " --headless --start duel --autoplay --opponent bot --seed " + std::to_string(seed) +
                                " --report " + reportFile.string() + " --data-dir " + data.string() + " " + extra +
                                " 2>&1";
    const Torvane::Testing::CommandRun run = Torvane::Testing::RunCommand(command);
    // Filled before the early return below, so a failed run still hands its text and exit code to
    // the caller's assertion message.
    output = run.output + "\nexit " + std::to_string(run.exitCode);
    // The nullptr turns into a JSON null, which the test tells from a report with is_object().
    if (run.exitCode != 0 || !std::filesystem::exists(reportFile)) return nullptr;
    std::ifstream in(reportFile);
    std::stringstream text;
    text << in.rdbuf();
    json report = json::parse(text.str(), nullptr, false);
    // Real time differs from run to run; without it, two reports of one seed can be compared
    // whole.
    report.erase("wallSeconds");
    return report;
}

TEST(BotDuelScenario, TheBotPlaysEachRaceToTheEndAndASeedGivesTheSameDuel) {
    struct Case {
        int seed;
        const char* race;
        const char* botRace;
    } cases[] = {{1, "Kingdom", "Immortals"}, {7, "Immortals", "Kingdom"}};
    // Only the player's race goes on the command line. The bot's is left to the game, and the
    // table expects the other race: Kingdom against Immortals for seed 1, the reverse for seed 7.
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        // Two folders, so the second duel cannot start from anything the first one stored.
        Torvane::Testing::TempDir first, second;
        std::string output;
        const json a = BotDuel(c.seed, first.path(), std::string("--race ") + c.race, output);
        // Fatal, because the lookups below index a const json, which cannot add a missing key and
        // needs an object.
        ASSERT_TRUE(a.is_object()) << output;
        EXPECT_TRUE(a["winner"] == "player" || a["winner"] == "opponent") << a.dump(2);
        EXPECT_TRUE(a["endedBy"] == "castle" || a["endedBy"] == "clock") << a.dump(2);
        EXPECT_EQ(a["opponent"]["controller"], "bot");
        EXPECT_EQ(a["player"]["controller"], "autoplayer");
        EXPECT_EQ(a["opponent"]["race"], c.botRace);
        EXPECT_GE(a["opponent"]["buildingsPlaced"].get<int>(), 2) << "the build order's first steps";
        EXPECT_GT(a["opponent"]["unitsSpawned"].get<int>(), 0);
        EXPECT_EQ(a["opponent"]["spellsCast"], 0);
        // The same seed and race again. A run without a report gives null, which is unequal to the
        // object, so that fails here too.
        EXPECT_EQ(BotDuel(c.seed, second.path(), std::string("--race ") + c.race, output), a) << output;
    }
}

TEST(BotDuelScenario, AnUnknownOpponentIsRefused) {
    Torvane::Testing::TempDir data;
    const std::string command = Torvane::Testing::TorvaneBinary().string() +
                                " --headless --start duel --opponent robot --frames 5 --data-dir " +
                                data.path().string() + " 2>&1";
    const Torvane::Testing::CommandRun run = Torvane::Testing::RunCommand(command);
    EXPECT_NE(run.exitCode, 0);
    // The message has to name the rejected value; the command's 2>&1 brings error output into the
    // searched text.
    EXPECT_NE(run.output.find("robot"), std::string::npos) << run.output;
}

}  // namespace
