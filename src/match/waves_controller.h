#pragma once

#include <vector>

#include "core/i_pauseble.h"
#include "data/wave_event_data.h"
#include "engine/behaviour.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "ui/i_waves_progress.h"

namespace Torvane {

class SpawnPoint;

/// The wave schedule of a campaign level: each wave waits its Delay of unpaused time after
/// the one before (the first after the start), then its units leave the first spawn point of
/// their type and WaveSpawnedEvent is published. One second after the last wave, once every
/// spawn point has let out all it was given, LastWaveSpawnedEvent follows, once.
class WavesController : public Engine::Behaviour, public Core::IPauseble, public IWavesProgress {
public:
    static constexpr float kLastWaveAnnouncementDelay = 1.0f;  // seconds after the last wave

    std::vector<Engine::Ref<SpawnPoint>> spawnPoints;  // editor

    void Init(std::vector<Data::WaveEventData> waves) { wavesEvents = std::move(waves); }
    /// Starts the schedule (once; a second call is ignored with a log line).
    void StartWaves();

    const std::vector<Data::WaveEventData>& Waves() const { return wavesEvents; }
    float CurrentWaveDelay() const { return currentWaveDelay; }
    float CurrentWaveTimer() const { return currentWaveTimer; }
    float CurrentWaveCount() const override { return static_cast<float>(currentWaveCount); }
    int WavesCount() const override { return static_cast<int>(wavesEvents.size()); }
    /// LastWaveSpawnedEvent has been published.
    bool LastWaveAnnounced() const { return lastWaveAnnounced; }

    void Pause() override { paused = true; }
    void UnPause() override { paused = false; }
    bool Paused() const { return paused; }

private:
    Engine::Routine Schedule();
    void SpawnWave(const Data::WaveEventData& wave);
    bool UnitsPending() const;

    std::vector<Data::WaveEventData> wavesEvents;
    bool gameIsRunning = false;
    float currentWaveDelay = 0.0f;
    float currentWaveTimer = 0.0f;
    int currentWaveCount = 0;
    bool paused = false;
    bool lastWaveAnnounced = false;
    std::vector<Engine::Ref<SpawnPoint>> usedSpawnPoints;
};

}  // namespace Torvane
