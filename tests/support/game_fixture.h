#pragma once

#include "analytics/analytics_service.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/pool.h"
#include "core/state/app_state_controller.h"
#include "core/state/state_services.h"
#include "engine/random.h"
#include "engine/scene_registry.h"
#include "support/engine_fixture.h"

namespace Torvane::Testing {

/// A fresh engine plus fresh game singletons: pool, bus, state controller, service hooks,
/// analytics sink, random state and scene registry.
class GameFixture : public EngineFixture {
protected:
    void SetUp() override {
        ResetGame();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ResetGame();
    }

private:
    static void ResetGame() {
        Core::Pool::I().Clear();
        Core::EventsBus::EventBusController::I().Clear();
        Core::State::AppStateController::ResetInstance();
        Core::State::StateServices::Reset();
        AnalyticsService::Reset();
        Engine::Random::Reset();
        Engine::SceneRegistry::Clear();
    }
};

}  // namespace Torvane::Testing
