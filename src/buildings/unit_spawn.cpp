#include "buildings/unit_spawn.h"

#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/unit_spawned_event.h"
#include "data/base_unit_config.h"
#include "data/i_configurable_unit.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "units/agent.h"
#include "units/unit.h"

namespace Torvane {

void UnitSpawn::Awake() {
    if (!building) building = GetComponent<Torvane::Building>();
    if (!building) {
        Engine::Debug::LogError("UnitSpawn on \"{}\": no building on the object; it produces nothing", name());
        return;
    }
    building->OnReady.Subscribe(Engine::Delegate(this, &UnitSpawn::OnBuildingReady));
    building->OnDestroyed.Subscribe(Engine::Delegate(this, &UnitSpawn::OnBuildingDestroyed));
}

void UnitSpawn::OnBuildingReady() {
    buildingReady = true;
    spawnTimer = startSpawnDelay;
    spawnDelay = static_cast<float>(building->CurrentLevelConfig().Config.Delay);
}

void UnitSpawn::OnBuildingDestroyed() { buildingReady = false; }

void UnitSpawn::Update() {
    if (!buildingReady || !canSpawn || paused) return;
    spawnTimer -= Engine::Time::deltaTime();
    if (spawnTimer >= 0.0f || building->SpawnBlocked()) return;
    spawnTimer = spawnDelay;
    Engine::Transform* point = building->SpawnPoint();
    const Engine::Vector3 at = point ? point->position() : building->transform().position();
    const BuildingBehavior* behavior = building->Behavior();
    SpawnUnit(at, behavior ? behavior->Team() : Torvane::Team::Team1);
}

Unit* UnitSpawn::SpawnUnit(Engine::Vector3 spawnPoint, Torvane::Team team) {
    Config::BaseUnitConfig* config = building ? building->CurrentLevelConfig().Config.Unit.get() : nullptr;
    if (!config) return nullptr;
    auto* unit = dynamic_cast<Unit*>(config->Create(team));
    if (!unit) return nullptr;
    Engine::Transform& t = unit->transform();
    t.SetPosition(spawnPoint);
    if (Engine::Transform* point = building->SpawnPoint()) t.SetRotation(point->rotation());
    // Units face the enemy's end whatever the spawn point's rotation.
    t.SetEulerAngles({0.0f, team == Torvane::Team::Team2 ? 180.0f : 0.0f, 0.0f});
    // The factory woke the unit where its template or its last life stood, and its crowd body
    // joined the navigation there; taking the agent out and back seats the body at the spawn
    // point, else the next navigation step would pull the unit back.
    if (unit->agent) {
        unit->agent->Disable();
        unit->agent->Enable();
    }
    Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::UnitSpawnedEvent(*unit));
    return unit;
}

}  // namespace Torvane
