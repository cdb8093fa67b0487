#pragma once

#include <vector>

#include "core/i_pauseble.h"
#include "data/spawn_point_type.h"
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "data/team.h"

namespace Torvane::Config {
class BaseUnitConfig;
}

namespace Torvane {

/// Where a wave's units enter the field: releases a list of units one after another,
/// scattered around the point.
class SpawnPoint : public Engine::Behaviour, public Core::IPauseble {
public:
    Data::SpawnPointType spawnPointType = Data::SpawnPointType::SpawnPointA;  // editor; the wave lane
    int rawLimit = 0;      // editor; not used for placement
    int unitsOffset = 0;   // editor; half-width of the scatter around the point
    float spawnDelay = 0.5f;  // seconds between two units of a list

    /// Starts releasing the list: the first unit spawnDelay after the call, then one every
    /// spawnDelay of unpaused time. Each call runs on its own.
    void SpawnUnit(const std::vector<Config::BaseUnitConfig*>& unitConfigs, Torvane::Team team);

    void Pause() override { paused = true; }
    void UnPause() override { paused = false; }
    bool Paused() const { return paused; }

private:
    Engine::Routine SpawnRoutine(std::vector<Config::BaseUnitConfig*> unitConfigs, Torvane::Team team);
    void Release(Config::BaseUnitConfig& config, Torvane::Team team);

    bool paused = false;
};

}  // namespace Torvane
