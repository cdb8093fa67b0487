/*
 * Checks the timing of a wave schedule and the units it sends. Tests give WavesController a list
 * of waves, call Init and then StartWaves, and advance the world in quarter-second frames. Bus
 * subscriptions note the frame of each wave and last-wave announcement and collect the spawned
 * units, so delays are compared as whole numbers of frames. A final test covers the fill share of
 * the wave timer by itself.
 */
#include "match/waves_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/events_bus/events/last_wave_spawned_event.h"
#include "core/events_bus/events/wave_spawned_event.h"
#include "engine/debug.h"
#include "engine/time.h"
#include "match/game_context.h"
#include "match/wave_timer.h"
#include "units/arena_fixture.h"
#include "units/spawn_point.h"

using namespace Torvane;
using Core::EventsBus::Events::LastWaveSpawnedEvent;
using Core::EventsBus::Events::WaveSpawnedEvent;
using Data::SpawnPointType;
using Data::UnitType;

namespace {

/// A wave schedule with one spawn point and two unit assets in the game context (Skeleton1
/// and Ghost1), recording the frame of every wave and of the last wave's announcement.
class WavesControllerTest : public Testing::ArenaFixture {
protected:
    // Four frames make a second. Sums of 0.25 carry no rounding error, so a delay of 5 is exactly
    // 20 frames and tests can compare frame numbers for equality.
    static constexpr float kDt = 0.25f;  // exact in binary

    void SetUp() override {
        ArenaFixture::SetUp();
        // The copy gives both assets the same stats; they differ in identity and type. Tests tell
        // them apart by address, so both must stay members of the fixture.
        ghost = config;
        ghost.SetAssetIdentity("FieldGhost", "FieldUnitConfig");
        config.type = UnitType::Skeleton1;
        ghost.type = UnitType::Ghost1;
        auto& context = Engine::World::CreateGameObject("GameContext").AddComponent<GameContext>();
        context.unitConfigs = {&config, &ghost};
        Engine::GameObject& object = Engine::World::CreateGameObject("Waves");
        point = &Engine::World::CreateGameObject("SpawnPointA").AddComponent<SpawnPoint>();
        waves = &object.AddComponent<WavesController>();
        waves->spawnPoints = {point};
        auto& bus = Core::EventsBus::EventBusController::I().Bus();
        // The handler stores the frame counter and not a clock value, so paused time can be
        // counted in frames too.
        bus.Subscribe<WaveSpawnedEvent>(Engine::Delegate<void(const WaveSpawnedEvent&)>(
            this, [this](const WaveSpawnedEvent&) { waveFrames.push_back(frame); }));
        bus.Subscribe<LastWaveSpawnedEvent>(Engine::Delegate<void(const LastWaveSpawnedEvent&)>(
            this, [this](const LastWaveSpawnedEvent&) { lastFrames.push_back(frame); }));
        bus.Subscribe<Core::EventsBus::Events::UnitSpawnedEvent>(
            Engine::Delegate<void(const Core::EventsBus::Events::UnitSpawnedEvent&)>(
                this, [this](const Core::EventsBus::Events::UnitSpawnedEvent& e) { spawned.push_back(e.Unit); }));
    }

    static Data::WaveEventData Wave(float delay, std::vector<Data::UnitSpawnData> units = {}) {
        Data::WaveEventData wave;
        wave.Delay = delay;
        wave.UnitsSpawnData = std::move(units);
        return wave;
    }

    // The counter goes up before the step, so an event raised during a step is recorded under that
    // step's own number, starting at 1.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            Step(1, kDt);
        }
    }

    Testing::FieldUnitConfig ghost;
    SpawnPoint* point = nullptr;
    WavesController* waves = nullptr;
    int frame = 0;
    std::vector<int> waveFrames;
    std::vector<int> lastFrames;
    std::vector<Unit*> spawned;
};

}  // namespace

TEST_F(WavesControllerTest, EachWaveWaitsItsDelayAfterTheOneBefore) {
    waves->Init({Wave(5), Wave(0), Wave(10)});
    waves->StartWaves();
    Run(100);
    ASSERT_EQ(waveFrames.size(), 3u);
    // A tolerance of one frame accepts frames 19 to 21, since this delay runs from StartWaves and
    // not from an earlier wave. The gaps between waves below are exact.
    EXPECT_NEAR(waveFrames[0] * kDt, 5.0f, kDt);
    EXPECT_EQ(waveFrames[1], waveFrames[0]);  // no delay: the same frame
    EXPECT_EQ(waveFrames[2] - waveFrames[1], 40);  // ten seconds of frames
    EXPECT_EQ(waves->CurrentWaveCount(), 3.0f);
    EXPECT_EQ(waves->WavesCount(), 3);
}

TEST_F(WavesControllerTest, PausedTimeDoesNotCount) {
    waves->Init({Wave(5), Wave(5)});
    waves->StartWaves();
    // Thirty frames are 7.5 seconds: the first wave leaves at about 5, and about 2.5 seconds of
    // the second delay have run.
    Run(30);  // the first wave is out, the second waits
    ASSERT_EQ(waveFrames.size(), 1u);
    const float waited = waves->CurrentWaveTimer();
    waves->Pause();
    Run(12);  // three seconds
    // Exact equality is right here: a paused timer must not move at all.
    EXPECT_EQ(waves->CurrentWaveTimer(), waited);
    waves->UnPause();
    Run(40);
    ASSERT_EQ(waveFrames.size(), 2u);
    // The pause moves the second wave back by its full length: 20 frames of delay and 12 of pause
    // make 32.
    EXPECT_EQ(waveFrames[1] - waveFrames[0], 20 + 12);  // five seconds, and the three paused
}

TEST_F(WavesControllerTest, TheLastWaveIsAnnouncedOnceASecondAfterItOnceItsUnitsAreOut) {
    waves->Init({Wave(1), Wave(2, {{UnitType::Skeleton1, 1, SpawnPointType::SpawnPointA}})});
    waves->StartWaves();
    Run(60);
    ASSERT_EQ(waveFrames.size(), 2u);
    ASSERT_EQ(lastFrames.size(), 1u);
    // The wave's own frame already counts for 0.25 seconds, so three more complete the second.
    EXPECT_EQ(lastFrames[0] - waveFrames[1], 3);  // one second, counted from the wave's own frame
    EXPECT_TRUE(waves->LastWaveAnnounced());

    // Six units leave one every half second: the announcement waits for the last of them.
    lastFrames.clear();
    waveFrames.clear();
    auto& other = Engine::World::CreateGameObject("Waves2").AddComponent<WavesController>();
    other.spawnPoints = {point};
    other.Init({Wave(0, {{UnitType::Skeleton1, 6, SpawnPointType::SpawnPointA}})});
    other.StartWaves();
    Run(40);
    ASSERT_EQ(lastFrames.size(), 1u);
    EXPECT_EQ(spawned.size(), 7u);
    // Six units at half a second each take 3 seconds, which is 12 frames. The upper bound of 14
    // makes sure no further full second is added after the last unit.
    EXPECT_GE(lastFrames[0] - waveFrames[0], 12);  // three seconds of spawning
    EXPECT_LE(lastFrames[0] - waveFrames[0], 14);
}

TEST_F(WavesControllerTest, AWaveSendsEveryUnitOfItsEntriesInOrderAndSkipsTheUnknown) {
    waves->Init({Wave(0, {{UnitType::Skeleton1, 2, SpawnPointType::SpawnPointA},
                           {UnitType::Knight5, 3, SpawnPointType::SpawnPointA},
                           {UnitType::Ghost1, 1, SpawnPointType::SpawnPointA}})});
    // Capturing begins before StartWaves, because a wave without delay may report its errors
    // straight away.
    Engine::LogCapture log;
    waves->StartWaves();
    Run(20);
    // The three Knight5 units are left out as they have no configuration in the context, so 2 + 0
    // + 1 units arrive. The ghost behind them shows that an unknown entry does not end the wave.
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_EQ(spawned[0]->Config(), &config);
    EXPECT_EQ(spawned[1]->Config(), &config);
    EXPECT_EQ(spawned[2]->Config(), &ghost);
    EXPECT_TRUE(log.HasError("Knight5")) << "a type without a configuration is named";
    EXPECT_EQ(manager->EastUnitsCount(), 3);
}

// The waves and the last announcement must still come, since a schedule that stopped here would
// leave the level without an end to its waves.
TEST_F(WavesControllerTest, WithoutASpawnPointOfItsTypeNothingIsSentButTheScheduleGoesOn) {
    waves->spawnPoints.clear();
    waves->Init({Wave(0, {{UnitType::Skeleton1, 2, SpawnPointType::SpawnPointA}}), Wave(1)});
    Engine::LogCapture log;
    waves->StartWaves();
    Run(20);
    EXPECT_TRUE(spawned.empty());
    EXPECT_TRUE(log.HasError("no spawn point"));
    EXPECT_EQ(waveFrames.size(), 2u);
    EXPECT_EQ(lastFrames.size(), 1u);
}

TEST(WaveTimer, FillsWithTheWaitedShareOfTheDelay) {
    EXPECT_FLOAT_EQ(WaveTimer::Fill(0.0f, 10.0f), 0.0f);
    EXPECT_FLOAT_EQ(WaveTimer::Fill(2.5f, 10.0f), 0.25f);
    // 12 of 10 seconds would be 1.2, so the share is limited to 1.
    EXPECT_FLOAT_EQ(WaveTimer::Fill(12.0f, 10.0f), 1.0f);
    // A plain division would be 0 / 0 here, so a zero delay needs its own answer.
    EXPECT_FLOAT_EQ(WaveTimer::Fill(0.0f, 0.0f), 1.0f);  // no delay: the wave is due
}
