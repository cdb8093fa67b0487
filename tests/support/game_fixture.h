#pragma once

#include "analytics/analytics_service.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/pool.h"
#include "core/state/app_state_controller.h"
#include "core/state/state_services.h"
#include "engine/core/application.h"
#include "match/game_context.h"
#include "progression/user_progress_controller.h"
#include "engine/core/debug.h"
#include "engine/storage/player_prefs.h"
#include "engine/core/random.h"
#include "engine/storage/resources.h"
#include "engine/core/scene_registry.h"
#include "support/engine_fixture.h"
#include "support/paths.h"
#include "support/storage_fixture.h"

namespace Torvane::Testing {

/// A fresh engine plus fresh game singletons: pool, bus, state controller, service hooks,
/// analytics sink, random state and scene registry; a data folder of its own and the
/// shipped resources; a quiet log.
class GameFixture : public EngineFixture {
protected:
    void SetUp() override {
        Engine::Debug::SetEcho(false);
        ResetGame();
        Engine::Application::SetPersistentDataPath(dataDir.path());
        Engine::Resources::SetRoot(SourceDir() / "resources");
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ResetGame();
        Engine::Debug::SetEcho(true);
    }

    TempDir dataDir;

private:
    static void ResetGame() {
        Engine::PlayerPrefs::Close();
        Engine::Application::Reset();
        Engine::Resources::Reset();
        Core::Pool::I().Clear();
        Core::EventsBus::EventBusController::I().Clear();
        Core::State::AppStateController::ResetInstance();
        GameContext::ResetInstance();
        Warleaders::UserProgressController::ResetBuildingsAvailabilityUpdater();
        Core::State::StateServices::Reset();
        AnalyticsService::Reset();
        Engine::Random::Reset();
        Engine::SceneRegistry::Clear();
    }
};

}  // namespace Torvane::Testing
