/*
 * Marks the objective achieved once the last wave has spawned and no east units remain. Init
 * subscribes to the wave event and looks up the unit manager, the event handler only sets a flag,
 * and Tick does the checking. Init and DeInit do nothing when repeated.
 */
#include "match/all_waves_destroyed_objective.h"

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/last_wave_spawned_event.h"
#include "core/manager_lookup.h"
#include "engine/core/debug.h"
#include "buildings/unit_manager.h"

namespace Torvane::Objectives {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::LastWaveSpawnedEvent;

// Ends the subscription, so the bus keeps no delegate to a destroyed object.
AllWavesDestroyedObjective::~AllWavesDestroyedObjective() { DeInit(); }

void AllWavesDestroyedObjective::Init() {
    if (inited) return;
    inited = true;
    EventBusController::I().Bus().Subscribe<LastWaveSpawnedEvent>(
        Engine::Delegate(this, &AllWavesDestroyedObjective::OnLastWaveSpawned));
    unitManager = Core::FindManager<UnitManager>(Core::StateRegistry());
}

void AllWavesDestroyedObjective::DeInit() {
    if (!inited) return;
    inited = false;
    EventBusController::I().Bus().Unsubscribe<LastWaveSpawnedEvent>(
        Engine::Delegate(this, &AllWavesDestroyedObjective::OnLastWaveSpawned));
    unitManager.Reset();
}

void AllWavesDestroyedObjective::Tick() {
    if (!inited || isAchieved || !lastWaveSpawned) return;
    UnitManager* manager = unitManager.Get();
    if (!manager) {
        // Without the registry nobody can tell whether enemies are left; say so once.
        if (!reportedNoManager)
            Engine::Debug::LogError("AllWavesDestroyedObjective: no UnitManager in the state registry; the objective "
                                    "cannot be achieved");
        reportedNoManager = true;
        return;
    }
    // The count can also be zero between waves, which is why Tick returns earlier until the last
    // wave has spawned.
    if (manager->EastUnitsCount() == 0) SetAchieved();
}

void AllWavesDestroyedObjective::OnLastWaveSpawned(const LastWaveSpawnedEvent&) { lastWaveSpawned = true; }

}  // namespace Torvane::Objectives
