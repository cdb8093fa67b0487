// The tower-defence sample through the executable, as `torvane --scene TowerDefense` runs it.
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

// Runs the tower-defence sample to its end in a child process and checks the JSON report it
// writes. Sample builds the command, runs it and returns exit code, output and parsed report
// together; the tests differ in whether they pass --autoplay, which decides if towers get built.
struct SampleRun {
    int exitCode = -1;
    std::string output;
    json report;
};

// A headless run of the sample for at most 20,000 frames (over five minutes of play).
SampleRun Sample(int seed, const std::filesystem::path& data, const std::string& extra) {
    const std::filesystem::path reportFile = data / "report.json";
    const std::string command = Torvane::Testing::TorvaneBinary().string() +
                                " --headless --scene TowerDefense --frames 20000 --seed " + std::to_string(seed) +
                                " --report " + reportFile.string() + " --data-dir " + data.string() + " " + extra +
                                " 2>&1";
    const Torvane::Testing::CommandRun done = Torvane::Testing::RunCommand(command);
    // The report starts as null and stays so if no file was written, which the is_object() checks
    // then catch.
    SampleRun run{done.exitCode, done.output, nullptr};
    if (std::filesystem::exists(reportFile)) {
        std::ifstream in(reportFile);
        std::stringstream text;
        text << in.rdbuf();
        run.report = json::parse(text.str(), nullptr, false);
    }
    return run;
}

TEST(TowerDefenseScenario, TheAutoplayerBuildsTowersAndBeatsEveryWaveOfSeedOne) {
    Torvane::Testing::TempDir first, second;
    const SampleRun run = Sample(1, first.path(), "--autoplay");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(run.report.is_object()) << run.output;
    const json& r = run.report;
    EXPECT_EQ(r["scene"], "TowerDefense");
    EXPECT_EQ(r["winner"], "player") << r.dump(2);
    EXPECT_GT(r["towersPlaced"].get<int>(), 0);
    EXPECT_EQ(r["wavesStarted"], 6);
    EXPECT_GT(r["unitsSent"].get<int>(), 0);
    // Every unit sent must also be killed, so none may be left over when the player wins.
    EXPECT_EQ(r["unitsKilled"], r["unitsSent"]) << "the last wave destroyed is the win";
    EXPECT_GT(r["castleHp"].get<int>(), 0);
    EXPECT_NE(run.output.find("tower defence: player won"), std::string::npos) << run.output;

    const SampleRun again = Sample(1, second.path(), "--autoplay");
    // The whole report is compared, with nothing removed, so a field that depends on real time
    // would break this check.
    EXPECT_EQ(again.report, r) << "a seed plays the same match";
}

TEST(TowerDefenseScenario, WithoutTowersTheWavesTakeTheCastle) {
    Torvane::Testing::TempDir data;
    // Without --autoplay nobody places towers, so the castle has no defence.
    const SampleRun run = Sample(1, data.path(), "");
    ASSERT_TRUE(run.report.is_object()) << run.output;
    EXPECT_EQ(run.report["winner"], "waves") << run.report.dump(2);
    EXPECT_EQ(run.report["towersPlaced"], 0);
    // The last hit may take the castle below zero, so the check is not for exactly 0.
    EXPECT_LE(run.report["castleHp"].get<int>(), 0);
}

}  // namespace
