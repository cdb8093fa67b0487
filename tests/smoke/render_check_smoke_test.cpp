/*
 * Runs the built game on a fixed scene and looks for the team colours in its screenshot at the
 * places where units must appear. The expected places are computed in the test process: a camera
 * set up from the scene's layout data turns world positions into pixels. A separate test checks
 * that the command line turns down window options it cannot honour.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/harness/render_check_scene.h"
#include "engine/render/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"
#include "support/paths.h"
#include "support/storage_fixture.h"
#include "smoke/smoke_run.h"

namespace {

using Torvane::Content::RenderCheckScene;
using Torvane::Engine::Vector3;
using namespace Torvane::Testing::Smoke;

// The engine fixture resets the engine around the test, so the screen size and camera made here do
// not reach other tests.
class RenderCheckSmoke : public Torvane::Testing::EngineFixture {};

TEST_F(RenderCheckSmoke, ScreenshotShowsBothTeamsWhereTheirUnitsStand) {
    constexpr int kWidth = 640, kHeight = 360;
    Torvane::Testing::TempDir dir;
    const auto shot = dir / "render_check.png";
    // The window size is spelled out in this string and must be changed together with kWidth and
    // kHeight.
    const RunResult run = RunTorvane("--scene RenderCheck --window 640x360 --frames 10 --seed 1 --screenshot " +
                                     shot.string() + " --data-dir " + (dir / "data").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image image;
    ASSERT_TRUE(Load(shot, image)) << run.output;
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    EXPECT_GT(image.ColourCount(), 200u) << "a blank or flat picture";

    // Each unit, seen through the scene's own camera, shows its side's colour and not the other's.
    const auto layout = RenderCheckScene::Layout();
    // The screen takes the screenshot's size so that projected points come out in its pixels.
    Torvane::Engine::Screen::SetResolution(kWidth, kHeight);
    auto& cameraObject = Torvane::Engine::World::CreateGameObject("Camera");
    cameraObject.transform().SetPosition(layout.cameraPosition);
    cameraObject.transform().SetRotation(layout.cameraRotation);
    auto& camera = cameraObject.AddComponent<Torvane::Engine::Camera>();
    camera.SetFieldOfView(layout.cameraFieldOfView);
    // Aims 0.9 above the feet, at the body. Screen y counts from the bottom and image rows from
    // the top, hence the flip: y 100 becomes row 360 - 1 - 100 = 259.
    const auto sample = [&](Vector3 feet, bool (*matches)(std::array<float, 3>)) {
        const Vector3 p = camera.WorldToScreenPoint(feet + Vector3(0, 0.9f, 0));
        return image.CountAround(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y), 3, matches);
    };
    // Radius 3 gives 49 pixels, of which at least five must show the unit's own colour. No pixel
    // can count for both teams, since one test needs blue well above red and the other the
    // reverse.
    for (const Vector3& unit : layout.team1) {
        EXPECT_GT(sample(unit, IsTeam1), 4) << "west unit at " << unit.x << "," << unit.z;
        EXPECT_EQ(sample(unit, IsTeam2), 0) << "west unit at " << unit.x << "," << unit.z;
    }
    for (const Vector3& unit : layout.team2) {
        EXPECT_GT(sample(unit, IsTeam2), 4) << "east unit at " << unit.x << "," << unit.z;
        EXPECT_EQ(sample(unit, IsTeam1), 0) << "east unit at " << unit.x << "," << unit.z;
    }
}

// Exit code 2 is asked for exactly, so a crash does not pass for a refusal. The message must also
// name the cause: the need for a window, or the malformed size as it was typed.
TEST(RenderCheckSmokeOptions, WindowOnlyOptionsAreRefusedWhereTheyCannotWork) {
    Torvane::Testing::TempDir dir;
    const std::string data = " --data-dir " + (dir / "data").string();
    RunResult run = RunTorvane("--headless --screenshot " + (dir / "x.png").string() + data);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("need a window"), std::string::npos) << run.output;
    run = RunTorvane("--window 800by600 --frames 1" + data);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("800by600"), std::string::npos) << run.output;
    // The refused screenshot option must not have left a picture behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

}  // namespace
