#pragma once

#include "core/i_pauseble.h"
#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"
#include "data/team.h"

namespace Torvane {

class Building;
class Unit;

/// A building's unit producer: from the building's OnReady it releases the first unit after
/// startSpawnDelay, then one unit of the building's current level every spawnDelay seconds,
/// while it may spawn, the match runs and the building is not frozen.
class UnitSpawn : public Engine::Behaviour, public Core::IPauseble {
public:
    Torvane::Building* building = nullptr;  // editor; same object (found there when not set)
    float startSpawnDelay = 0.3f;           // seconds from ready to the first unit

    // IPauseble
    void Pause() override { paused = true; }
    void UnPause() override { paused = false; }

    void Awake() override;
    void Update() override;

    /// Holds the countdown (frozen, paused or held by the tutorial).
    void StopSpawn() { canSpawn = false; }
    void StartSpawn() { canSpawn = true; }
    /// The period from the next unit on; the running countdown is kept.
    void SetSpawnDelay(float delay) { spawnDelay = delay; }
    /// A unit of the building's current level for `team` at `spawnPoint`, facing the enemy
    /// (yaw 180° for Team2, 0° otherwise), announced with UnitSpawnedEvent. Null when the
    /// level produces no unit or none could be made.
    Unit* SpawnUnit(Engine::Vector3 spawnPoint, Torvane::Team team);

    float SpawnDelay() const { return spawnDelay; }
    float SpawnTimer() const { return spawnTimer; }
    bool BuildingReady() const { return buildingReady; }
    bool CanSpawn() const { return canSpawn; }
    bool Paused() const { return paused; }

private:
    void OnBuildingReady();
    void OnBuildingDestroyed();

    float spawnDelay = 0.0f;
    float spawnTimer = 0.0f;
    bool buildingReady = false;
    bool canSpawn = true;
    bool paused = false;
};

}  // namespace Torvane
