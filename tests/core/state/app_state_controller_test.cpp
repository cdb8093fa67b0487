/*
 * Checks the change from one application state to another and the scene loading that states depend
 * on. The controller leaves the old state, cleans up what it shared (event subscriptions, pooled
 * objects, time scale) and then enters the new one. Loading runs over several frames, so tests
 * advance it with Step and observe notifications, the active scene name and the recorded
 * analytics. The last test covers the progress text on its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/analytics_service.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/build_cancel_event.h"
#include "core/pool.h"
#include "core/scene_loader.h"
#include "core/scene_manager.h"
#include "core/state/app_state_controller.h"
#include "core/state/main_game_state.h"
#include "core/state/performance_test_state.h"
#include "core/state/state_services.h"
#include "engine/core/debug.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"

using namespace Torvane;
using namespace Torvane::Core::State;
using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::BuildCancelEvent;

namespace {

// A state that writes its entry and exit to a log owned by the test, so the order of a change can
// be compared as one list.
struct RecordingState : AppState {
    RecordingState(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void OnEnter() override { log.push_back("enter " + name); }
    void OnExit() override {
        // Logged before the base call, so anything the base class logs while leaving comes after
        // this entry.
        log.push_back("exit " + name);
        AppState::OnExit();
    }
    const char* Name() const override { return name.c_str(); }
    // A reference, because the log must outlive the state: the controller owns the state and
    // destroys it when it chooses.
    std::vector<std::string>& log;
    std::string name;
};

struct Pooled : Engine::Behaviour {};

class AppStateTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Loading needs a registered scene. These have empty builders, so only their names matter.
        for (const char* scene : {"MainScene", "PerformanceTest", "MainMenu"})
            Engine::SceneRegistry::Register(scene, [] {});
        Engine::GameObject& root = Engine::World::CreateGameObject("AppStateController");
        controller = &root.AddComponent<AppStateController>();
        sceneManager = &root.AddComponent<SceneManager>();
        // The sink receives a view, so the name is copied into a string to be kept for later
        // comparison.
        AnalyticsService::SetSink([this](std::string_view name) { analytics.emplace_back(name); });
    }

    AppStateController* controller = nullptr;
    SceneManager* sceneManager = nullptr;
    std::vector<std::string> analytics;
};

}  // namespace

TEST_F(AppStateTest, ControllerIsFirstCreatedAndKeepsScreenAwake) {
    EXPECT_EQ(AppStateController::I(), controller);
    // A later controller must not take over from the first one.
    Engine::World::CreateGameObject("second").AddComponent<AppStateController>();
    EXPECT_EQ(AppStateController::I(), controller);
    EXPECT_TRUE(controller->gameObject().isDontDestroyOnLoad());
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(controller->GlobalManagerHolder().GetManager<SceneManager>(), sceneManager);
}

TEST_F(AppStateTest, ChangeStateExitsOldBeforeEnteringNewAndCleansUp) {
    std::vector<std::string> log;
    // Replaces the service with one that logs, which shows where in the change the sounds are
    // stopped.
    StateServices::Current().stopAllSounds = [&] { log.push_back("stop sounds"); };
    controller->ChangeState(std::make_unique<RecordingState>(log, "A"));

    int delivered = 0;
    EventBusController::I().Bus().Subscribe<BuildCancelEvent>(
        Engine::Delegate<void(const BuildCancelEvent&)>([&](const BuildCancelEvent&) { ++delivered; }));
    Pooled& pooled = Engine::World::CreateGameObject("pooled").AddComponent<Pooled>();
    Core::Pool::I().Put(&pooled);
    // Stands for a state left while the game is paused. The change has to bring the scale back to
    // 1, or the next state would start frozen.
    Engine::Time::SetTimeScale(0.0f);

    controller->ChangeState(std::make_unique<RecordingState>(log, "B"));

    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "exit A", "stop sounds", "enter B"}));
    EXPECT_EQ(std::string(controller->CurrentState()->Name()), "B");
    EXPECT_EQ(Core::Pool::I().Get<Pooled>(), nullptr);
    // Published after the change, so a count of 0 shows that the old state's subscription is gone.
    EventBusController::I().Bus().Publish(BuildCancelEvent{});
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(AppStateTest, EachStateHasItsOwnRegistry) {
    std::vector<std::string> log;
    controller->ChangeState(std::make_unique<RecordingState>(log, "A"));
    // Put into A's registry only. The fresh registry of B must not contain it.
    controller->CurrentState()->GetManagerHolder().AddManager(sceneManager);
    controller->ChangeState(std::make_unique<RecordingState>(log, "B"));
    EXPECT_FALSE(controller->CurrentState()->GetManagerHolder().HasManager<SceneManager>());
}

TEST_F(AppStateTest, DuelLoadsItsSceneOnlyAfterTheDocumentArrives) {
    // Holds the continuation instead of calling it, so the test decides when the document arrives.
    std::function<void()> pending;
    StateServices::Current().readDuelConfig = [&](std::function<void()> arrived) { pending = std::move(arrived); };
    controller->ChangeState(std::make_unique<MainGameState>());
    Step(5);
    // Five frames pass without a load, which shows that the state really waits for the document
    // and is not merely slow.
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "");

    ASSERT_TRUE(pending);
    pending();
    Step(5);
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "MainScene");
    // The duel event comes last, after the loading has been reported as finished.
    EXPECT_EQ(analytics, (std::vector<std::string>{"Game_start_loading", "Game_finish_Loading", "PVP_game_started"}));
}

TEST_F(AppStateTest, FirstLoadAnalyticsAreSentOncePerRun) {
    controller->ChangeState(std::make_unique<PerformanceTestState>());
    Step(5);
    // Loads the same scene again through a new state. The loading pair must not be sent a second
    // time, so the list still has two entries.
    controller->ChangeState(std::make_unique<PerformanceTestState>());
    Step(5);
    EXPECT_EQ(analytics, (std::vector<std::string>{"Game_start_loading", "Game_finish_Loading"}));
    EXPECT_FALSE(sceneManager->IsFirstLoad());
}

TEST_F(AppStateTest, LoadingProgressRisesToOneAndRaisesBothNotifications) {
    std::vector<std::string> seen;
    sceneManager->OnSceneStartLoading.Subscribe(Engine::Delegate<void()>([&] { seen.push_back("start"); }));
    sceneManager->OnSceneLoaded.Subscribe(
        Engine::Delegate<void(const std::string&)>([&](const std::string& name) { seen.push_back(name); }));
    sceneManager->LoadScene("MainMenu");
    EXPECT_EQ(sceneManager->SceneLoadingProgress(), 0.0f);
    float last = 0.0f;
    // Stops when both notifications have arrived, or after five frames so that a stuck load fails
    // instead of hanging. Progress may stand still between frames but not fall.
    for (int i = 0; i < 5 && seen.size() < 2; ++i) {
        Step();
        EXPECT_GE(sceneManager->SceneLoadingProgress(), last);
        last = sceneManager->SceneLoadingProgress();
    }
    EXPECT_EQ(last, 1.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "MainMenu"}));
}

TEST_F(AppStateTest, ReplacedStateDoesNotReactToItsOldLoad) {
    controller->ChangeState(std::make_unique<MainGameState>());  // loads MainScene
    // The change comes before any frame has passed, while the first load is still under way. The
    // old state must not act when that load ends, so the duel event may not appear.
    controller->ChangeState(std::make_unique<PerformanceTestState>());
    Step(10);
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "PerformanceTest");
    for (const auto& name : analytics) EXPECT_NE(name, "PVP_game_started");
}

TEST_F(AppStateTest, UnknownSceneIsReportedAndNothingLoads) {
    Engine::LogCapture log;
    bool loaded = false;
    sceneManager->OnSceneLoaded.Subscribe(
        Engine::Delegate<void(const std::string&)>([&](const std::string&) { loaded = true; }));
    sceneManager->LoadScene("NoSuchScene");
    Step(5);
    // The message has to contain the requested name, and listeners must not be told that a scene
    // was loaded.
    EXPECT_TRUE(log.HasError("NoSuchScene"));
    EXPECT_FALSE(loaded);
}

// The eighths are exact in binary, so they give true halves: 12.5 goes down to 12, 37.5 up to 38
// and 62.5 down to 62. Rounding halves up would give 13 and 63.
TEST(SceneLoader, ProgressTextRoundsHalvesToEven) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0%"}, {0.125f, "12%"}, {0.375f, "38%"}, {0.625f, "62%"}, {0.9f, "90%"}, {1.0f, "100%"}};
    for (auto [progress, text] : cases) EXPECT_EQ(SceneLoader::FormatProgress(progress), text) << progress;
}
