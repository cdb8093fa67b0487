#include <stb_image.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/render_check_scene.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "engine/world.h"
#include "support/engine_fixture.h"
#include "support/paths.h"
#include "support/storage_fixture.h"

namespace {

using Torvane::Content::RenderCheckScene;
using Torvane::Engine::Vector3;

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// The game with `arguments`, on the display there is, else on a virtual one.
RunResult RunTorvane(const std::string& arguments) {
    const char* display = std::getenv("DISPLAY");
    const std::string prefix = display && *display ? "" : "xvfb-run -a ";
    std::string environment;
#if defined(__SANITIZE_ADDRESS__)
    // The display stack (D-Bus, Mesa's driver) keeps a few blocks to the end that no program can
    // free; the game's own leaks are the unit and scenario suites' business.
    const char* asan = std::getenv("ASAN_OPTIONS");
    environment = "ASAN_OPTIONS='" + std::string(asan ? asan : "") + ":detect_leaks=0' ";
#endif
    const std::string command = environment + prefix + Torvane::Testing::TorvaneBinary().string() + " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    // 0..1 channels of the pixel x, y counted from the top left.
    std::array<float, 3> At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f};
    }
};

bool Load(const std::filesystem::path& file, Image& image) {
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &image.width, &image.height, &channels, 4);
    if (!data) return false;
    image.rgba.assign(data, data + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    stbi_image_free(data);
    return true;
}

bool IsTeam1(std::array<float, 3> c) { return c[2] > 0.35f && c[2] > c[0] + 0.25f && c[2] > c[1] + 0.15f; }
bool IsTeam2(std::array<float, 3> c) { return c[0] > 0.35f && c[0] > c[2] + 0.25f && c[0] > c[1] + 0.2f; }

class RenderCheckSmoke : public Torvane::Testing::EngineFixture {};

TEST_F(RenderCheckSmoke, ScreenshotShowsBothTeamsWhereTheirUnitsStand) {
    constexpr int kWidth = 640, kHeight = 360;
    Torvane::Testing::TempDir dir;
    const auto shot = dir / "render_check.png";
    const RunResult run = RunTorvane("--scene RenderCheck --window 640x360 --frames 10 --seed 1 --screenshot " +
                                     shot.string() + " --data-dir " + (dir / "data").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Image image;
    ASSERT_TRUE(Load(shot, image)) << run.output;
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    // Not blank: a real picture has many colours.
    std::set<unsigned> colours;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        colours.insert(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u);

    // Each unit, seen through the scene's own camera, shows its side's colour and not the other's.
    const auto layout = RenderCheckScene::Layout();
    Torvane::Engine::Screen::SetResolution(kWidth, kHeight);
    auto& cameraObject = Torvane::Engine::World::CreateGameObject("Camera");
    cameraObject.transform().SetPosition(layout.cameraPosition);
    cameraObject.transform().SetRotation(layout.cameraRotation);
    auto& camera = cameraObject.AddComponent<Torvane::Engine::Camera>();
    camera.SetFieldOfView(layout.cameraFieldOfView);
    const auto sample = [&](Vector3 feet, bool (*matches)(std::array<float, 3>)) {
        const Vector3 p = camera.WorldToScreenPoint(feet + Vector3(0, 0.9f, 0));
        const int cx = static_cast<int>(p.x), cy = kHeight - 1 - static_cast<int>(p.y);
        int hits = 0;
        for (int y = cy - 3; y <= cy + 3; ++y)
            for (int x = cx - 3; x <= cx + 3; ++x)
                if (x >= 0 && y >= 0 && x < kWidth && y < kHeight && matches(image.At(x, y))) ++hits;
        return hits;
    };
    for (const Vector3& unit : layout.team1) {
        EXPECT_GT(sample(unit, IsTeam1), 4) << "west unit at " << unit.x << "," << unit.z;
        EXPECT_EQ(sample(unit, IsTeam2), 0) << "west unit at " << unit.x << "," << unit.z;
    }
    for (const Vector3& unit : layout.team2) {
        EXPECT_GT(sample(unit, IsTeam2), 4) << "east unit at " << unit.x << "," << unit.z;
        EXPECT_EQ(sample(unit, IsTeam1), 0) << "east unit at " << unit.x << "," << unit.z;
    }
}

TEST(RenderCheckSmokeOptions, WindowOnlyOptionsAreRefusedWhereTheyCannotWork) {
    Torvane::Testing::TempDir dir;
    const std::string data = " --data-dir " + (dir / "data").string();
    RunResult run = RunTorvane("--headless --screenshot " + (dir / "x.png").string() + data);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("need a window"), std::string::npos) << run.output;
    run = RunTorvane("--window 800by600 --frames 1" + data);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("800by600"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

}  // namespace
