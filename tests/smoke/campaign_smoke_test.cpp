// The campaign as a person sees it: the map window on its own, and a level in progress.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "smoke/smoke_run.h"
#include "support/paths.h"
#include "support/run_command.h"
#include "support/storage_fixture.h"

namespace {

using namespace Torvane::Testing::Smoke;

constexpr int kWidth = 1280, kHeight = 720;

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// The map's points, as the map lays them out for 1280x720: four rows of five from the top
// left, the second row right to left. Pixels counted from the top left.
struct Point {
    int x, y;
};
Point MapPointOf(int level) {
    const int index = level - 1, row = index / 5, column = index % 5;
    const int x = row % 2 == 0 ? column : 4 - column;
    return {200 + 220 * x, kHeight - (560 - 130 * row)};
}

bool IsOpen(std::array<float, 3> c) { return c[0] > 0.85f && c[1] > 0.7f && c[2] < 0.4f; }      // yellow
bool IsPlayed(std::array<float, 3> c) { return c[1] > 0.7f && c[0] < 0.5f && c[2] < 0.5f; }     // green
bool IsClosed(std::array<float, 3> c) { return std::abs(c[0] - c[1]) < 0.05f && c[0] > 0.35f && c[0] < 0.5f; }  // grey
bool IsWavesBar(std::array<float, 3> c) { return c[0] > 0.7f && c[1] < 0.4f && c[2] < 0.4f; }  // the red fill

}  // namespace

TEST(CampaignSmoke, TheMapShowsEachLevelsStatus) {
    Torvane::Testing::TempDir dir;
    const std::string data = " --data-dir " + (dir / "data").string();
    // Level 1 won first, headless: the map then shows it played and level 2 open.
    const Torvane::Testing::CommandRun won = Torvane::Testing::RunCommand(
        Torvane::Testing::TorvaneBinary().string() + " --headless --start level 1 --autoplay --seed 1" + data + " 2>&1");
    ASSERT_EQ(won.exitCode, 0) << won.output;

    const auto shot = dir / "map.png";
    const RunResult run = RunTorvane("--start campaign --window 1280x720 --frames 30 --screenshot " + shot.string() + data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    Image image;
    ASSERT_TRUE(Load(shot, image)) << run.output;
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    EXPECT_GT(image.ColourCount(), 20u) << "a blank picture";
    auto expect = [&image](int level, bool (*status)(std::array<float, 3>), const char* what) {
        const Point p = MapPointOf(level);
        EXPECT_GE(image.CountAround(p.x + 28, p.y, 6, status), 60) << "level " << level << " does not look " << what;
    };
    expect(1, IsPlayed, "played");
    expect(2, IsOpen, "open");
    for (int level : {3, 10, 20}) expect(level, IsClosed, "closed");
}

TEST(CampaignSmoke, ALevelInProgressShowsItsWavesAndTheUsersSide) {
    Torvane::Testing::TempDir dir;
    const auto shot = dir / "level.png";
    // 27 s into level 1: the first of its four waves is out.
    const RunResult run = RunTorvane("--start level 1 --autoplay --seed 1 --window 1280x720 --frames 1620 --screenshot " +
                                     shot.string() + " --report " + (dir / "report.json").string() + " --data-dir " +
                                     (dir / "data").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image image;
    ASSERT_TRUE(Load(shot, image)) << run.output;
    EXPECT_GT(image.ColourCount(), 200u) << "a blank or flat picture";
    // The user's castle on the left.
    EXPECT_GT(image.CountAround(420, 350, 60, IsTeam1), 500) << "no castle in the user's colour";
    // The waves label: "MONSTERS 1/4" over a bar filled a quarter from its left end.
    EXPECT_GT(image.CountAround(490, 70, 30, IsWavesBar), 300) << "the bar's filled quarter";
    EXPECT_LT(image.CountAround(700, 70, 60, IsWavesBar), 50) << "the bar's empty rest";

    // The report of the level left at that frame.
    const nlohmann::json report = ReadJson(dir / "report.json");
    ASSERT_TRUE(report.is_object()) << run.output;
    EXPECT_EQ(report["mode"], "level");
    EXPECT_EQ(report["level"], 1);
    EXPECT_EQ(report["wavesSpawned"], 1);
    EXPECT_EQ(report["wavesTotal"], 4);
    EXPECT_EQ(report["endedBy"], "abort");
    EXPECT_GT(report["player"]["buildingsPlaced"].get<int>(), 0);
}
