// The duel as a person sees it: the windowed game's screenshot against the same duel rebuilt
// here, frame for frame, without a window.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/scenes/main_scene.h"
#include "engine/render/camera.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "support/duel_fixture.h"
#include "support/paths.h"
#include "support/storage_fixture.h"
#include "smoke/smoke_run.h"
#include "units/unit.h"

namespace {

using namespace Torvane;
using Engine::Vector3;
using namespace Testing::Smoke;

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

struct UnitSeen {
    Vector3 at;
    Torvane::Team team;
};

class DuelSmoke : public Testing::DuelFixture {
protected:
    // Living units whose middle the battle camera shows above the build bar.
    static std::vector<UnitSeen> UnitsInView(int width, int height) {
        std::vector<UnitSeen> seen;
        const Engine::Camera* camera = Content::MainScene::Parts().sandbox.camera;
        if (!camera) return seen;
        for (const Unit* unit : Engine::World::FindObjectsOfType<Unit>()) {
            if (!unit->Alive()) continue;
            const Vector3 p = camera->WorldToScreenPoint(unit->transform().position());
            if (p.z > 0 && p.x > 8 && p.x < width - 8 && p.y > height * 0.25f && p.y < height * 0.8f)
                seen.push_back({unit->transform().position(), unit->Team()});
        }
        return seen;
    }
};

TEST_F(DuelSmoke, ScreenshotShowsBothSidesWhereTheirUnitsFight) {
    // Seed 2 at 25 s: the user's first knights fight in front of the computer's buildings,
    // where the autoplayer has panned the camera.
    constexpr int kWidth = 1280, kHeight = 720, kSeed = 2, kFrames = 1500;
    Testing::TempDir dir;
    const auto shot = dir / "duel.png";
    // One format, not a chain of string sums: GCC 12 at -O3 warns falsely (array-bounds) on those.
    const RunResult run = RunTorvane(fmt::format(
        "--start duel --autoplay --window 1280x720 --seed {} --frames {} --screenshot {} --report {} --data-dir {}",
        kSeed, kFrames, shot.string(), (dir / "window.json").string(), (dir / "data").string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image image;
    ASSERT_TRUE(Load(shot, image)) << run.output;
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    EXPECT_GT(image.ColourCount(), 200u) << "a blank or flat picture";

    // The same duel here, frame for frame; its report at that frame must be the window's.
    LaunchDuel(kSeed, Race::Kingdom, kWidth, kHeight, dir / "here.json");
    Step(kFrames);
    const std::vector<UnitSeen> units = UnitsInView(kWidth, kHeight);
    const Engine::Camera* camera = Content::MainScene::Parts().sandbox.camera;
    ASSERT_NE(camera, nullptr);
    std::vector<std::pair<Vector3, Torvane::Team>> points;
    for (const UnitSeen& u : units) points.emplace_back(camera->WorldToScreenPoint(u.at + Vector3(0, 0.5f, 0)), u.team);
    Engine::Engine::Reset();  // the scene goes; the reporter writes what the duel came to
    nlohmann::json window = ReadJson(dir / "window.json"), here = ReadJson(dir / "here.json");
    ASSERT_TRUE(window.is_object()) << run.output;
    ASSERT_TRUE(here.is_object());
    window.erase("wallSeconds");
    here.erase("wallSeconds");
    ASSERT_EQ(window, here) << "the windowed run is not the duel rebuilt here";

    // Each side's colour where each of its units stands.
    int seen[2] = {0, 0};
    for (const auto& [p, team] : points) {
        const bool west = team == Torvane::Team::Team1;
        const int x = static_cast<int>(p.x), y = kHeight - 1 - static_cast<int>(p.y);
        ++seen[west ? 0 : 1];
        EXPECT_GE(image.CountAround(x, y, 4, west ? IsTeam1 : IsTeam2), 3)
            << (west ? "west" : "east") << " unit at " << x << "," << y << " without its colour";
    }
    EXPECT_GT(seen[0], 0) << "no west unit in view";
    EXPECT_GT(seen[1], 0) << "no east unit in view";
}

}  // namespace
