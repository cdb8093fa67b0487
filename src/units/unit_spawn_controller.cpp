/*
 * Counts down a period and, at each expiry, plays a sound and publishes SpawnUnitsEvent. The clock
 * is off until Init, which GameSetReadyEvent triggers, has checked the configuration and loaded a
 * full period; Update then does the counting. Awake subscribes and OnDestroy unsubscribes with the
 * same object and method.
 */
#include "units/unit_spawn_controller.h"

#include "audio/audio_manager.h"
#include "audio/audio_name.h"
#include "core/events_bus/event_bus_controller.h"
#include "data/events/game_set_ready_event.h"
#include "core/events_bus/events/spawn_units_event.h"
#include "core/manager_lookup.h"
#include "core/state/app_state_controller.h"
#include "core/timer_config.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"

namespace Torvane::Core {

using EventsBus::EventBusController;
using EventsBus::Events::GameSetReadyEvent;

void UnitSpawnController::Awake() {
    EventBusController::I().Bus().Subscribe<GameSetReadyEvent>(
        Engine::Delegate(this, &UnitSpawnController::OnGameSetReady));
    // The controller or its current state may be absent; registration is then skipped.
    if (auto* controller = State::AppStateController::I(); controller && controller->CurrentState())
        controller->CurrentState()->GetManagerHolder().AddManager(this);
}

void UnitSpawnController::Start() {
    audioManager = FindManager<AudioManager>(
        GlobalRegistry(),
        "UnitSpawnController on \"{}\": no AudioManager in the global registry; the clock ticks silently",
        gameObject().name);
}

void UnitSpawnController::OnDestroy() {
    EventBusController::I().Bus().Unsubscribe<GameSetReadyEvent>(
        Engine::Delegate(this, &UnitSpawnController::OnGameSetReady));
}

void UnitSpawnController::OnGameSetReady(const GameSetReadyEvent&) { Init(); }

void UnitSpawnController::Init() {
    if (!timerConfig) {
        Engine::Debug::LogError("UnitSpawnController on \"{}\": timerConfig is not set; the spawn clock stays off",
                                gameObject().name);
        isActive = false;
        return;
    }
    // Written as a negation so that NaN, for which `> 0` is false, is turned away as well.
    if (!(timerConfig->spawnTime > 0.0f)) {
        // A period of 0 would tick every frame.
        Engine::Debug::LogError("UnitSpawnController on \"{}\": timer spawnTime {} is not positive; the spawn clock "
                                "stays off",
                                gameObject().name, timerConfig->spawnTime);
        isActive = false;
        return;
    }
    isActive = true;
    spawnTimer = timerConfig->spawnTime;
}

void UnitSpawnController::Update() {
    if (!isActive) return;
    spawnTimer -= Engine::Time::deltaTime();
    if (spawnTimer > 0.0f) return;
    // The period restarts from this frame: with a period of 10, a timer at 0.01 and a frame of
    // 0.03, the next tick is due 10 seconds on, not 9.98. It is reset before publishing, so a
    // listener that reads SpawnTimer sees a full period.
    spawnTimer = timerConfig->spawnTime;
    if (AudioManager* manager = audioManager.Get()) manager->Play(AudioName::UnitSpawn);
    EventBusController::I().Bus().Publish(SpawnUnitsEvent());
}

}  // namespace Torvane::Core
