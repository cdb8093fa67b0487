/*
 * Drives the spawn clock in quarter-second frames and counts the SpawnUnitsEvent it publishes. The
 * clock idles until a GameSetReadyEvent arrives, then counts down from the spawnTime of its
 * TimerConfig, publishes at the end and starts over. The fixture holds the settings, so a test can
 * change them before it calls Ready.
 */
#include "units/unit_spawn_controller.h"

#include <gtest/gtest.h>

#include "core/events_bus/event_bus_controller.h"
#include "data/events/game_set_ready_event.h"
#include "core/events_bus/events/spawn_units_event.h"
#include "core/timer_config.h"
#include "engine/core/debug.h"
#include "units/arena_fixture.h"

using namespace Torvane;

namespace {

class UnitSpawnControllerTest : public Testing::ArenaFixture {
protected:
    // A quarter is exact in binary floating point, so eight frames add up to the 2 s spawn time
    // without rounding error.
    static constexpr float kStep = 0.25f;

    void SetUp() override {
        ArenaFixture::SetUp();
        timerConfig.spawnTime = 2.0f;
        clock = &Engine::World::CreateGameObject("SpawnClock").AddComponent<Core::UnitSpawnController>();
        clock->timerConfig = &timerConfig;
        Core::EventsBus::EventBusController::I().Bus().Subscribe<Core::SpawnUnitsEvent>(
            Engine::Delegate<void(const Core::SpawnUnitsEvent&)>(this, [this](const Core::SpawnUnitsEvent&) { ++ticks; }));
    }

    static void Ready() {
        Core::EventsBus::EventBusController::I().Bus().Publish(
            Core::EventsBus::Events::GameSetReadyEvent(nullptr, nullptr));
    }

    TimerConfig timerConfig;
    Core::UnitSpawnController* clock = nullptr;
    int ticks = 0;
};

}  // namespace

TEST_F(UnitSpawnControllerTest, RegistersAndWaitsForTheGameSets) {
    EXPECT_EQ(Core::State::AppStateController::I()->CurrentState()->GetManagerHolder()
                  .GetManager<Core::UnitSpawnController>(),
              clock);
    // Twenty frames are 5 s, enough for two ticks if the clock were running.
    Step(20, kStep);
    EXPECT_FALSE(clock->IsActive());
    EXPECT_EQ(ticks, 0);
}

TEST_F(UnitSpawnControllerTest, TicksEverySpawnTimeOnceTheSetsAreReady) {
    Ready();
    EXPECT_TRUE(clock->IsActive());
    EXPECT_FLOAT_EQ(clock->SpawnTimer(), 2.0f);
    // Seven frames use up 1.75 s of the 2 s; the eighth brings the tick.
    Step(7, kStep);
    EXPECT_EQ(ticks, 0);
    EXPECT_FLOAT_EQ(clock->SpawnTimer(), 0.25f);
    Step(1, kStep);
    EXPECT_EQ(ticks, 1);
    EXPECT_FLOAT_EQ(clock->SpawnTimer(), 2.0f);
    Step(8, kStep);
    EXPECT_EQ(ticks, 2);
}

TEST_F(UnitSpawnControllerTest, InitRestartsTheClock) {
    Ready();
    Step(6, kStep);
    // Six frames have left 0.5 s. Without the restart the tick would fall within the next seven
    // frames.
    clock->Init();
    EXPECT_FLOAT_EQ(clock->SpawnTimer(), 2.0f);
    Step(7, kStep);
    EXPECT_EQ(ticks, 0);
}

TEST_F(UnitSpawnControllerTest, WithoutUsableSettingsTheClockStaysOffAndSaysWhy) {
    for (float spawnTime : {0.0f, -1.0f}) {
        timerConfig.spawnTime = spawnTime;
        Engine::LogCapture capture;
        Ready();
        EXPECT_FALSE(clock->IsActive());
        EXPECT_TRUE(capture.HasError("spawnTime"));
    }
    clock->timerConfig = nullptr;
    Engine::LogCapture capture;
    Ready();
    EXPECT_FALSE(clock->IsActive());
    EXPECT_TRUE(capture.HasError("timerConfig"));
    Step(10, kStep);
    EXPECT_EQ(ticks, 0);
}
