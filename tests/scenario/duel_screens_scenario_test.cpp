// What the player sees of the duel's own screens: the clock while it runs, the end screen
// after the awards, and a report that names both sides even when the duel is left early.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/scenes/main_scene.h"
#include "engine/ui/canvas.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/core/transform.h"
#include "support/duel_fixture.h"
#include "support/storage_fixture.h"
#include "ui/game_timer_label.h"

namespace Torvane {
namespace {

using Content::MainScene;

const Engine::Canvas* CanvasOf(const Engine::GameObject& root, const char* child) {
    for (const Engine::Transform* t : root.transform().children())
        if (t->gameObject().name == child) return t->gameObject().GetComponent<Engine::Canvas>();
    return nullptr;
}

class DuelScreens : public Testing::DuelFixture {};

TEST_F(DuelScreens, TheClockRunsAndTheEndScreenShowsTheResultAfterTheAwards) {
    constexpr int kSeed = 5;
    Testing::TempDir dir;
    LaunchDuel(kSeed, Race::Kingdom, 1280, 720, dir / "report.json");
    Step(600);  // ten seconds in

    const Engine::GameObject* hud = MainScene::Parts().hud.Get();
    ASSERT_NE(hud, nullptr);
    const auto* clock = hud->GetComponentInChildren<UI::GameTimerLabel>(true);
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->gameObject().activeInHierarchy()) << "the clock is not shown";
    ASSERT_TRUE(clock->text.Get());
    EXPECT_EQ(clock->text.Get()->text(), "2:50");

    const Engine::GameObject* screen = MainScene::Parts().endScreen.Get();
    ASSERT_NE(screen, nullptr);
    const Engine::Canvas* canvas = screen->GetComponent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(canvas->isActiveAndEnabled()) << "the end screen shows during the match";

    // Seed 5 ends by a castle after about 85 s; the awards come first, then the screen.
    for (int frame = 0; frame < 60 * 240 && !canvas->isActiveAndEnabled(); ++frame) Step(1);
    Step(2);  // it stays up
    ASSERT_TRUE(screen->activeInHierarchy()) << "the end screen never came after the awards";
    EXPECT_TRUE(canvas->isActiveAndEnabled()) << "the end screen is up but draws nothing";
    const Engine::Canvas* win = CanvasOf(*screen, "WinCanvas");
    const Engine::Canvas* loss = CanvasOf(*screen, "LossCanvas");
    ASSERT_TRUE(win && loss);
    EXPECT_NE(win->enabled(), loss->enabled()) << "one result shows, not both or neither";
}

TEST_F(DuelScreens, ADuelLeftEarlyIsReportedWithBothRacesAndTheGoldSoFar) {
    Testing::TempDir dir;
    LaunchDuel(2, Race::Immortals, 1280, 720, dir / "report.json");
    Step(1800);
    Engine::Engine::Reset();  // the scene goes with the duel still running

    std::ifstream in(dir / "report.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto report = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_TRUE(report.is_object()) << text.str();
    EXPECT_EQ(report["endedBy"], "abort");
    EXPECT_EQ(report["player"]["race"], "Immortals");
    EXPECT_FALSE(report["opponent"]["race"].get<std::string>().empty());
    EXPECT_GT(report["player"]["goldEarned"].get<int>(), 0);
    EXPECT_GT(report["opponent"]["goldEarned"].get<int>(), 0);
}

}  // namespace
}  // namespace Torvane
