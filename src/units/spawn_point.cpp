/*
 * Releases a list of units one by one from a coroutine. SpawnUnit starts a routine per call, the
 * routine counts down spawnDelay before each entry, and Release creates the unit, places it near
 * the point and then announces it on the event bus. The pause flag is shared by the routines of
 * this point, so pausing freezes their countdowns together.
 */
#include "units/spawn_point.h"

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/unit_spawned_event.h"
#include "data/base_unit_config.h"
#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "units/unit.h"

namespace Torvane {

void SpawnPoint::SpawnUnit(const std::vector<Config::BaseUnitConfig*>& unitConfigs, Torvane::Team team) {
    if (!gameObject().activeInHierarchy()) {
        Engine::Debug::LogError("SpawnPoint \"{}\": inactive, the {} units are not released", gameObject().name,
                                unitConfigs.size());
        return;
    }
    StartCoroutine(SpawnRoutine(unitConfigs, team));
}

// The list is taken by value: the routine keeps running after SpawnUnit has returned, when the
// caller's vector may be gone.
Engine::Routine SpawnPoint::SpawnRoutine(std::vector<Config::BaseUnitConfig*> unitConfigs, Torvane::Team team) {
    float timer = spawnDelay;
    for (Config::BaseUnitConfig* config : unitConfigs) {
        while (timer > 0.0f) {
            co_await Engine::NextFrame();
            if (!paused) timer -= Engine::Time::deltaTime();
        }
        // Restarted in full, so overshoot is not carried over: with a 0.5 s delay and 0.2 s frames
        // a unit comes every third frame.
        timer = spawnDelay;
        if (!config) {
            Engine::Debug::LogError("SpawnPoint \"{}\": the unit list holds an empty configuration", gameObject().name);
            continue;
        }
        Release(*config, team);
    }
}

void SpawnPoint::Release(Config::BaseUnitConfig& config, Torvane::Team team) {
    Unit* unit = dynamic_cast<Unit*>(config.Create(team));
    if (!unit) {
        Engine::Debug::LogError("SpawnPoint \"{}\": unit asset \"{}\" made no unit", gameObject().name, config.assetName());
        return;
    }
    const int i = Engine::Random::Range(-unitsOffset, unitsOffset);
    const float v = Engine::Random::value();
    const int j = Engine::Random::Range(-unitsOffset, unitsOffset);
    const float w = Engine::Random::value();
    // Each axis is a whole number times a fraction, so 4 and 0.25 give 1: units gather towards the
    // middle, within unitsOffset on x and z.
    const Engine::Vector3 offset(static_cast<float>(i) * v, 0.0f, static_cast<float>(j) * w);
    unit->transform().SetPosition(transform().position() + offset);
    unit->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::UnitSpawnedEvent(*unit));
}

}  // namespace Torvane
