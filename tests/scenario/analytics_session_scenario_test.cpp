// One player's session through the duel: every analytics event the built modes can send
// reaches analytics.jsonl at its moment.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "analytics/analytics_log.h"
#include "core/pref_keys.h"
#include "engine/storage/player_prefs.h"
#include "buildings/castle.h"
#include "content/scenes/main_scene.h"
#include "core/state/app_state_controller.h"
#include "core/state/main_game_state.h"
#include "engine/core/application.h"
#include "engine/core/local_time.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "support/duel_fixture.h"
#include "support/run_command.h"
#include "support/storage_fixture.h"

namespace Torvane {
namespace {

using Content::DuelOptions;
using Content::MainScene;

// Every event name the duel, its launch and the session can send. The campaign's and the
// tutorial's join these lists when those modes are built.
const std::vector<std::string> kBuiltModesEvents = {
    "Game_start_loading",
    "Game_finish_Loading",
    "Player_session _1_minutes",
    "PVP_game_started",
    "PVP_started_race_Kingdom",
    "PVP_lost_Kingdom",
    "PVP_lose_rating_0",
    "PVP_won_Kingdom",
    "PVP_rating_25",
    "Kingdom_level_2_achieved",
    "PVP_game_aborted",
};

// What the main menu sends: the warleader button, and the menu coming back from the
// warleader window.
const std::vector<std::string> kMenuEvents = {
    "Menu_tutorial_warleader_quit",
    "Warleader_window_opened",
};

class AnalyticsSession : public Testing::DuelFixture {
protected:
    static constexpr int kFramesBeforeTheFall = 60 * 15;

    void SetOpponent(DuelOptions::Opponent opponent) {
        DuelOptions options = Content::DuelLauncher::Options();
        options.opponent = opponent;
        Content::DuelLauncher::SetOptions(options);
    }

    // Steps until the duel's scene is up (a controller exists) and the duel has started.
    void WaitForTheDuel() {
        for (int frame = 0; frame < 600 && !MainScene::Parts().gameController.Get(); ++frame) Step(1);
        ASSERT_NE(MainScene::Parts().gameController.Get(), nullptr) << "the duel never started";
        Step(kFramesBeforeTheFall);
    }

    // The castle of `team` falls; the duel ends and its end screen comes up.
    void CastleFalls(Team team) {
        Castle* fallen = nullptr;
        for (Castle* castle : Engine::World::FindObjectsOfType<Castle>(false))
            if (castle->Team() == team) fallen = castle;
        ASSERT_NE(fallen, nullptr);
        fallen->TakeDamage(1e9f);
        const Engine::GameObject* screen = MainScene::Parts().endScreen.Get();
        ASSERT_NE(screen, nullptr);
        const auto* canvas = screen->GetComponent<Engine::Canvas>();
        for (int frame = 0; frame < 60 * 120 && !canvas->isActiveAndEnabled(); ++frame) Step(1);
        ASSERT_TRUE(canvas->isActiveAndEnabled()) << "the end screen never came";
    }

    // Another duel with the same sets, as the menu's play button starts it.
    void NextDuel(DuelOptions::Opponent opponent) {
        SetOpponent(opponent);
        Core::State::AppStateController::I()->ChangeState(std::make_unique<Core::State::MainGameState>());
        WaitForTheDuel();
    }

    // The player leaves the game in the background for two minutes and comes back.
    void AwayFromTheGame() {
        Engine::Application::NotifyPause(true);
        const Engine::LocalDateTime now = Engine::LocalTime::Now();
        Engine::LocalTime::SetOverride(Engine::LocalDateTime::FromSeconds(now.ToSeconds() + 120));
        Engine::Application::NotifyPause(false);
        Engine::LocalTime::ClearOverride();
        Step(10);
    }

    static std::vector<std::string> Names(const std::vector<AnalyticsRecord>& records) {
        std::vector<std::string> names;
        for (const AnalyticsRecord& record : records) names.push_back(record.eventName);
        return names;
    }
};

TEST_F(AnalyticsSession, EveryEventTheBuiltModesSendReachesTheLogAtItsMoment) {
    Testing::TempDir reports;
    LaunchDuel(3, Race::Kingdom, 1280, 720, reports / "report.json");
    WaitForTheDuel();
    CastleFalls(Team::Team1);  // lost at rating 0

    for (int win = 0; win < 3; ++win) {  // 112, 125 and 137 experience: level 2 at 250
        NextDuel(DuelOptions::Opponent::Bot);
        CastleFalls(Team::Team2);
    }
    NextDuel(DuelOptions::Opponent::Ai);
    AwayFromTheGame();

    const std::vector<std::string> logged =
        Names(AnalyticsLog::ReadFile(dataDir.path() / AnalyticsLog::kFileName));
    for (const std::string& name : kBuiltModesEvents)
        EXPECT_NE(std::find(logged.begin(), logged.end(), name), logged.end()) << name << " never reached the log";

    // Their moments, as far as the order of one session shows them.
    auto count = [&logged](const std::string& name) { return std::count(logged.begin(), logged.end(), name); };
    auto first = [&logged](const std::string& name) {
        return std::find(logged.begin(), logged.end(), name) - logged.begin();
    };
    EXPECT_EQ(count("Game_start_loading"), 1);
    EXPECT_EQ(count("Game_finish_Loading"), 1);
    EXPECT_EQ(first("Game_start_loading"), 0);
    EXPECT_EQ(count("PVP_game_started"), 5);
    EXPECT_EQ(count("PVP_started_race_Kingdom"), 5);
    EXPECT_EQ(count("PVP_lost_Kingdom"), 1);
    EXPECT_EQ(count("PVP_won_Kingdom"), 3);
    EXPECT_EQ(count("PVP_game_aborted"), 1);
    EXPECT_EQ(count("Kingdom_level_2_achieved"), 1);
    EXPECT_EQ(first("PVP_lose_rating_0"), first("PVP_lost_Kingdom") + 1);
    EXPECT_GT(first("PVP_rating_25"), first("PVP_lost_Kingdom")) << "a loss at 0 is no new highest rating";
    EXPECT_EQ(count("PVP_rating_25"), 1);
    EXPECT_LT(first("PVP_rating_25"), first("Kingdom_level_2_achieved"));
    EXPECT_EQ(logged.back(), "PVP_game_aborted");

    // Nothing is sent that the catalogue does not name.
    const std::set<std::string> known(kBuiltModesEvents.begin(), kBuiltModesEvents.end());
    for (const std::string& name : logged)
        EXPECT_TRUE(known.count(name) || name.rfind("PVP_rating_", 0) == 0 || name.rfind("Player_session _", 0) == 0)
            << name;
}

// The menus through the executable, played by a menu script: into the warleader window and
// back, a duel from the menu and back to it.
TEST(AnalyticsMenuSession, TheMenusEventsReachTheLogBesideTheDuelAndTheLaunch) {
    Testing::TempDir dir;
    const std::filesystem::path data = dir / "data";
    std::filesystem::create_directories(data);
    {
        // A player past the tutorial whose campaign has opened the duel and the warleader window.
        Engine::Application::SetPersistentDataPath(data);
        Engine::PlayerPrefs::SetInt(Core::PrefKeys::TutorialPassed, 1);
        std::string levels;
        for (int id = 1; id <= 20; ++id)
            levels += fmt::format("{}{{\"LevelId\":{},\"LevelStatus\":{}}}", id > 1 ? "," : "", id, id <= 8 ? 1 : 2);
        Engine::PlayerPrefs::SetString(Core::PrefKeys::CampaignData, fmt::format("{{\"CampaignLevelDatas\":[{}]}}", levels));
        Engine::PlayerPrefs::Close();
        Engine::Application::Reset();
    }
    Testing::WriteFile(dir / "script.txt", R"(wait-scene MainMenu
tap WarleaderButton
tap DoneButton
tap DuelButton
tap PlayButton
autoplay
wait-scene MainScene
wait-shown ContinueButton
tap ContinueButton
wait-scene MainMenu
quit
)");
    const Testing::CommandRun run = Testing::RunCommand(
        fmt::format("{} --headless --seed 2 --data-dir {} --menu-script {} 2>&1", Testing::TorvaneBinary().string(),
                    data.string(), (dir / "script.txt").string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::vector<std::string> logged;
    for (const AnalyticsRecord& record : AnalyticsLog::ReadFile(data / AnalyticsLog::kFileName))
        logged.push_back(record.eventName);
    std::vector<std::string> expected = kMenuEvents;
    for (const char* name : {"Game_start_loading", "Game_finish_Loading", "PVP_game_started"}) expected.push_back(name);
    for (const std::string& name : expected)
        EXPECT_NE(std::find(logged.begin(), logged.end(), name), logged.end()) << name << " never reached the log";
    const auto at = [&logged](const std::string& name) {
        return std::find(logged.begin(), logged.end(), name) - logged.begin();
    };
    EXPECT_LT(at("Menu_tutorial_warleader_quit"), at("Warleader_window_opened")) << "in, then back";
    EXPECT_LT(at("Warleader_window_opened"), at("PVP_game_started"));
}

}  // namespace
}  // namespace Torvane
