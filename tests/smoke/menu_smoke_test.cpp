// The main menu, the warleader window and the talent screen as a person sees them.
#include <string>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/pref_keys.h"
#include "engine/core/application.h"
#include "engine/storage/player_prefs.h"
#include "smoke/smoke_run.h"
#include "support/paths.h"
#include "support/storage_fixture.h"

namespace {

using namespace Torvane::Testing::Smoke;

// Works on the 0..1 channels that Image::At returns: bytes 230, 180, 60 become about 0.90, 0.71,
// 0.24 and match, while white fails on its blue channel.
bool IsGold(std::array<float, 3> c) { return c[0] > 0.8f && c[1] > 0.6f && c[2] < 0.5f; }
// Accepts a dark, nearly neutral pixel: red bytes from 52 to 81, with green close to red and blue
// close to green. A lighter grey fails on red.
bool IsGrey(std::array<float, 3> c) {
    return c[0] > 0.2f && c[0] < 0.32f && std::abs(c[0] - c[1]) < 0.05f && std::abs(c[1] - c[2]) < 0.06f;
}

// Prepares one data folder per test, then runs the real game on it once for each picture. Shot
// records failures without stopping the test, so a caller checks the picture's width before it
// samples pixels.
class MenuSmoke : public ::testing::Test {
protected:
    // The record is written by this process into the folder that Shot later passes as --data-dir,
    // which is how the started game comes to see it.
    void SetUp() override {
        // A player who has played the campaign's first eight levels: everything is open.
        Torvane::Engine::Application::SetPersistentDataPath(dir / "data");
        // Entries are joined by hand: id 1 gets no leading comma, the others do. Ids 1 to 8 carry
        // status 1 and ids 9 to 20 status 2.
        std::string record;
        for (int id = 1; id <= 20; ++id)
            record.append(fmt::format("{}{{\"LevelId\":{},\"LevelStatus\":{}}}", id > 1 ? "," : "", id,
                                      id <= 8 ? 1 : 2));
        // Doubled braces are fmt's escape for a single one, so the record lands inside the array
        // of a plain JSON object.
        Torvane::Engine::PlayerPrefs::SetString(Torvane::Core::PrefKeys::CampaignData,
                                                fmt::format("{{\"CampaignLevelDatas\":[{}]}}", record));
        // This process lets go of the store before the game opens the same folder.
        Torvane::Engine::PlayerPrefs::Close();
        Torvane::Engine::Application::Reset();
    }
    // The screen after `taps` (one widget name each), at `width` x `height`.
    Image Shot(const std::string& name, const std::string& taps, int width, int height) {
        // Script and picture are named after the shot, so several shots in one test keep their own
        // files; the data folder is shared between them.
        const auto script = dir / (name + ".txt");
        // Each tap line has to bring its own line break, because "stay" is appended straight after
        // `taps`.
        Torvane::Testing::WriteFile(script, "wait-scene MainMenu\n" + taps + "stay\n");
        const auto shot = dir / (name + ".png");
        const RunResult run =
            RunTorvane(fmt::format("--window {}x{} --frames 150 --seed 1 --screenshot {} --data-dir {} --menu-script {}",
                                   width, height, shot.string(), (dir / "data").string(), script.string()));
        Image image;
        // These are EXPECT checks because gtest's ASSERT needs a function that returns void, and
        // this one returns the picture.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(Load(shot, image)) << run.output;
        EXPECT_EQ(image.width, width);
        EXPECT_EQ(image.height, height);
        EXPECT_GT(image.ColourCount(), 100u) << name << ": a blank or flat picture";
        return image;
    }
    Torvane::Testing::TempDir dir;
};

TEST_F(MenuSmoke, TheMainScreenTheWarleaderWindowAndTheTalentScreen) {
    const Image menu = Shot("menu", "", 1280, 720);
    // The sample points below hold for this size alone. With another width the failure is already
    // recorded in Shot, so sampling is skipped.
    if (menu.width == 1280) {
        EXPECT_GT(menu.CountAround(640, 70, 30, IsGold), 20) << "the title";
        // Radius 6 covers 13 x 13 = 169 pixels, so more than 100 asks for a mostly plain area.
        EXPECT_GT(menu.CountAround(640, 480, 6, IsGrey), 100) << "the play button, grey until a mode is chosen";
        EXPECT_GT(menu.CountAround(110, 318, 6, IsTeam1), 100) << "the race toggle shows the Kingdom";
    }
    const Image warleader = Shot("warleader", "tap WarleaderButton\n", 1280, 720);
    if (warleader.width == 1280) {
        EXPECT_GT(warleader.CountAround(640, 50, 30, IsGold), 20) << "the window's title";
        EXPECT_GT(warleader.CountAround(585, 210, 6, IsTeam1), 100) << "the chosen race, large";
        // The menu shot needs over 100 grey pixels at this same spot; here not one may be left.
        EXPECT_EQ(warleader.CountAround(640, 480, 6, IsGrey), 0) << "the main screen is covered";
    }
    const Image talents = Shot("talents", "tap TalentsButton\n", 1280, 720);
    if (talents.width == 1280) {
        EXPECT_GT(talents.CountAround(640, 50, 30, IsGold), 20) << "the screen's title";
        EXPECT_GT(talents.CountAround(70, 380, 30, IsGold), 20) << "the first kind's name";
    }
}

TEST_F(MenuSmoke, TheMainScreenScalesDownToASmallWindow) {
    // Scaled by sqrt(800/1280 x 480/720); the title and the play button sit around the middle.
    const Image small = Shot("small", "", 800, 480);
    if (small.width != 800) return;
    // The scale is about 0.645. The title's 70 pixels from the top become 45; the play button's
    // 120 below the centre become 77, and 240 + 77 = 317.
    EXPECT_GT(small.CountAround(400, 45, 20, IsGold), 10) << "the title";
    EXPECT_GT(small.CountAround(400, 317, 4, IsGrey), 40) << "the play button";
}

}  // namespace
