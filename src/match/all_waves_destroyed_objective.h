#pragma once

#include "engine/core/ref.h"
#include "match/objective.h"

namespace Torvane {
class UnitManager;
}

namespace Torvane::Core::EventsBus::Events {
class LastWaveSpawnedEvent;
}

namespace Torvane::Objectives {

/// Won once the last wave has been announced and no computer unit is left alive. Checked
/// every frame; the unit registry comes from the current state's registry at Init.
class AllWavesDestroyedObjective : public Torvane::Objective {
public:
    ~AllWavesDestroyedObjective() override;

    bool IsRestriction() const override { return false; }
    void Tick() override;
    void Init() override;
    void DeInit() override;

    bool LastWaveSpawned() const { return lastWaveSpawned; }

private:
    void OnLastWaveSpawned(const Core::EventsBus::Events::LastWaveSpawnedEvent& event);

    bool lastWaveSpawned = false;
    Engine::Ref<UnitManager> unitManager;
    bool reportedNoManager = false;
};

}  // namespace Torvane::Objectives
