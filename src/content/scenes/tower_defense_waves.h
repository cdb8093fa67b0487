#pragma once

#include <vector>

#include "content/scenes/tower_defense_scene.h"
#include "core/i_pauseble.h"
#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"

namespace Torvane::Content {

/// Sends the sample's waves: each unit of the computer's side (Team2) appears at
/// `spawnPosition`, a little apart from the one before, announced with UnitSpawnedEvent; after
/// the last unit of the last wave LastWaveSpawnedEvent follows. Counts game time from
/// StartWaves and stands still while paused.
class TowerDefenseWaves : public Engine::Behaviour, public Core::IPauseble {
public:
    std::vector<TowerDefenseWave> waves;
    Engine::Vector3 spawnPosition;
    float spread = 3.0f;  // units of a wave stand across the field, this far apart at most

    void StartWaves();
    void Pause() override { paused = true; }
    void UnPause() override { paused = false; }
    void Update() override;

    int WavesStarted() const { return wavesStarted; }
    int UnitsSent() const { return unitsSent; }
    bool Finished() const { return finished; }

private:
    void Send(const TowerDefenseWave& wave, int index);

    bool running = false;
    bool paused = false;
    bool finished = false;
    float clock = 0.0f;
    std::size_t nextWave = 0;
    int sentOfWave = 0;
    int wavesStarted = 0;
    int unitsSent = 0;
};

}  // namespace Torvane::Content
