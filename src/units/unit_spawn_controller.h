#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane {
class AudioManager;
struct TimerConfig;
}  // namespace Torvane

namespace Torvane::Core::EventsBus::Events {
class GameSetReadyEvent;
}

namespace Torvane::Core {

/// The match's spawn clock: from the moment both sides' sets are ready it ticks every
/// spawnTime seconds, with the UnitSpawn sound and a SpawnUnitsEvent.
class UnitSpawnController : public Engine::Behaviour {
public:
    const TimerConfig* timerConfig = nullptr;  // editor; spawnTime is the clock period

    /// Seconds until the next tick.
    float SpawnTimer() const { return spawnTimer; }
    const TimerConfig* GetTimerConfig() const { return timerConfig; }
    bool IsActive() const { return isActive; }

    /// Restarts the clock from a full period.
    void Init();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnGameSetReady(const EventsBus::Events::GameSetReadyEvent& ready);

    float spawnTimer = 0.0f;
    Engine::Ref<AudioManager> audioManager;
    bool isActive = false;
};

}  // namespace Torvane::Core
