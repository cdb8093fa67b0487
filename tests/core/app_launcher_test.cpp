/*
 * Runs the game's start-up from the launch scene and checks which state and scene it arrives at.
 * Start loads the scene and steps a few frames so that asynchronous loading and state changes can
 * finish. Stored preferences decide between the tutorial and the main menu, and the tests read
 * them back to see what each state recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/analytics_service.h"
#include "content/scenes/scenes.h"
#include "core/pref_keys.h"
#include "core/scene_manager.h"
#include "core/state/app_state_controller.h"
#include "core/state/main_menu_state.h"
#include "core/state/pve_state.h"
#include "core/state/state_services.h"
#include "engine/storage/player_prefs.h"
#include "engine/core/scene_manager.h"
#include "support/game_fixture.h"

using namespace Torvane;
using Core::State::AppStateController;

namespace {
class Launch : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Scenes are loaded by name, so they must be registered before Start asks for one.
        Content::RegisterScenes();
        // Each name is copied into a string, because a string_view need not outlive the call that
        // passes it.
        AnalyticsService::SetSink([this](std::string_view name) { analytics.emplace_back(name); });
    }
    // Starts the game as the executable does: the launch scene, then a few frames.
    void Start() {
        Engine::SceneManager::LoadSceneAsync("Launch");
        Step(12);
    }
    // Gives "none" both when there is no controller and when the controller has no current state,
    // so a launch that stopped early can be compared without a null check.
    std::string StateName() const {
        auto* c = AppStateController::I();
        return c && c->CurrentState() ? c->CurrentState()->Name() : "none";
    }
    std::vector<std::string> analytics;
};
}  // namespace

TEST_F(Launch, FirstStartEntersTutorialAndLeavingItMarksItPassed) {
    Start();
    EXPECT_EQ(StateName(), "TutorialState");
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "TutorialScene");
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(Core::PrefKeys::TutorialPassed));

    // Leaving the tutorial is what writes the flag; the check just above shows that entering it
    // does not.
    AppStateController::I()->ChangeState(std::make_unique<Core::State::MainMenuState>());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Core::PrefKeys::TutorialPassed), 1);

    // The next run starts from the same data folder.
    Engine::Engine::Reset();
    // The controller is a singleton apart from the engine, so it is reset separately. The stored
    // flag has to survive both resets for the second start to reach the main menu.
    AppStateController::ResetInstance();
    Start();
    EXPECT_EQ(StateName(), "MainMenuState");
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "MainMenu");
}

TEST_F(Launch, WithoutTheTutorialGameSetTheLaunchStays) {
    // Replaced before Start, so that the launch sees a preparation that reports failure.
    Core::State::StateServices::Current().prepareTutorialGameSet = [] { return false; };
    Start();
    EXPECT_EQ(StateName(), "none");
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "Launch");
}

TEST_F(Launch, PersistentObjectsSurviveTheSceneChange) {
    Start();
    ASSERT_NE(AppStateController::I(), nullptr);
    EXPECT_NE(AppStateController::I()->GlobalManagerHolder().GetManager<SceneManager>(), nullptr);
}

TEST_F(Launch, WaveLevelLoadsItsNumberedSceneAndMarksTheMapTutorial) {
    Start();
    // The level number goes into both the scene name and the analytics event: 12 gives PVE12 and
    // PVE_level_12_started.
    AppStateController::I()->ChangeState(std::make_unique<Core::State::PVEState>(12));
    Step(6);
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "PVE12");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Core::PrefKeys::PVETutorial), 1);
    // Only the latest event is compared, since Start may have reported others before it.
    EXPECT_EQ(analytics.back(), "PVE_level_12_started");
}
