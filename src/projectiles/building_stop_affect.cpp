#include "projectiles/building_stop_affect.h"

#include "buildings/building.h"
#include "buildings/castle.h"
#include "core/i_game_pause_state.h"
#include "engine/core/delegate.h"
#include "engine/core/game_object.h"
#include "engine/animation/particle_system.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "units/i_damageable.h"

namespace Torvane {

void BuildingStopAffect::Awake() { gameController = Core::IGamePauseState::Current(); }

void BuildingStopAffect::OnDestroy() { Unsubscribe(); }

void BuildingStopAffect::Execute() {
    if (executed) return;
    executed = true;
    if (Torvane::Building* building = Building.Get()) {
        // Freeze first: it ends the freeze in force, and this one takes its place.
        building->Freeze();
        building->AddAffector(*this);
        building->OnDestroyed.Subscribe(Engine::Delegate(this, &BuildingStopAffect::OnBuildingDestroyed));
        subscribedBuilding = building;
    } else if (Torvane::Castle* castle = Castle.Get()) {
        ReplaceCastleFreeze();
        castle->Freeze();
    }
    StartCoroutine(End());
    StartCoroutine(DamageRoutine());
    StartCoroutine(PauseParticles());
}

void BuildingStopAffect::ReplaceCastleFreeze() {
    // The castle keeps no list of its freezes; without this the earlier one would thaw the
    // castle in the middle of the later one.
    for (BuildingStopAffect* other : Engine::World::FindObjectsOfType<BuildingStopAffect>()) {
        if (other == this || !other->executed || other->ended || other->Castle.Get() != Castle.Get()) continue;
        other->Dismiss();
    }
}

void BuildingStopAffect::Dismiss() {
    ended = true;
    Unsubscribe();
    StopAllCoroutines();
    Engine::World::Destroy(gameObject());
}

Engine::Routine BuildingStopAffect::End() {
    co_await WaitGameSeconds(Duration);
    ended = true;
    if (Torvane::Building* building = subscribedBuilding.Get()) {
        Unsubscribe();
        // Unfreeze also takes this affect off the building and stops its clocks.
        building->Unfreeze();
    } else if (Torvane::Castle* castle = Castle.Get()) {
        castle->Unfreeze();
    }
    StopAllCoroutines();
    Engine::World::Destroy(gameObject());
}

Engine::Routine BuildingStopAffect::DamageRoutine() {
    while (true) {
        co_await WaitGameSeconds(DamageDelay);
        ++ticks;
        if (IDamageable* target = BuildingDamageable.Get()) target->TakeDamage(Damage);
    }
}

Engine::Routine BuildingStopAffect::PauseParticles() {
    co_await WaitGameSeconds(particlePauseDelay);
    for (Engine::ParticleSystem* system : particles)
        if (system) system->Pause();
}

void BuildingStopAffect::OnBuildingDestroyed() {
    Dismiss();
}

void BuildingStopAffect::Unsubscribe() {
    Torvane::Building* building = subscribedBuilding.Get();
    subscribedBuilding.Reset();
    if (building) building->OnDestroyed.Unsubscribe(Engine::Delegate(this, &BuildingStopAffect::OnBuildingDestroyed));
}

bool BuildingStopAffect::MatchPaused() const {
    const Core::IGamePauseState* controller = gameController.Get();
    return controller && controller->GamePaused();
}

Engine::Routine BuildingStopAffect::WaitGameSeconds(float seconds) {
    // At least one frame, so that a zero delay cannot spin the damage loop within one frame.
    double left = seconds;
    do {
        co_await Engine::NextFrame();
        if (!MatchPaused()) left -= Engine::Time::deltaTime();
    } while (left > 1e-5);
}

}  // namespace Torvane
