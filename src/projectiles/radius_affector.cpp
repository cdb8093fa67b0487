/*
 * Gives one stat modifier to the Team1 units in range and takes it back when a timer runs out.
 * Affect records each unit in targets, subscribes to unit deaths and starts Expire, which counts
 * down and calls RemoveModifier. Deaths in between drop their records, so the final pass touches
 * only units still on the list.
 */
#include "projectiles/radius_affector.h"

#include <algorithm>

#include "buildings/unit_manager.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/unit_died_event.h"
#include "core/i_game_pause_state.h"
#include "core/manager_lookup.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "projectiles/area_affector.h"
#include "units/i_affectable.h"
#include "units/i_damageable.h"
#include "units/unit.h"

namespace Torvane::Affectors {

namespace {

Core::EventsBus::Interfaces::IEventBus& Bus() { return Core::EventsBus::EventBusController::I().Bus(); }

}  // namespace

void RadiusAffector::Awake() { gameController = Core::IGamePauseState::Current(); }

void RadiusAffector::OnDestroy() { Unsubscribe(); }

std::vector<IDamageable*> RadiusAffector::Affect() {
    std::vector<IDamageable*> affected;
    UnitManager* manager = Core::FindManager<UnitManager>(Core::StateRegistry());
    if (!manager) {
        Engine::Debug::LogError("RadiusAffector '{}': the match has no UnitManager", gameObject().name);
        return affected;
    }
    // The registry answers the enemies of the side it is asked for: Team2 asks for Team1.
    manager->GetUnitsInRadius(transform().position(), Radius, Torvane::Team::Team2, false, affected);
    // Units without a stat table are dropped first, which is what lets the loop below dereference
    // Affectable() unchecked.
    std::erase_if(affected, [](IDamageable* unit) { return unit->Affectable() == nullptr; });
    for (IDamageable* unit : affected) {
        IAffectable& affectable = *unit->Affectable();
        const bool applies = AreaAffector::TakesModifier(affectable, statModifier);
        if (applies) affectable.AddStatModifier(statModifier);
        // A unit that does not take the modifier is still recorded and returned, but with applied
        // false, so expiry will not remove something this affector never added.
        targets.push_back({Engine::Ref<IDamageable>(unit), applies});
    }
    if (!subscribed) {
        // A unit that dies goes back to the pool and may live again before the bonus ends;
        // its new life must not lose a modifier of its own to this one.
        Bus().Subscribe<UnitDiedEvent>(Engine::Delegate(this, &RadiusAffector::OnUnitDied));
        subscribed = true;
    }
    expired = false;
    StartCoroutine(Expire());
    return affected;
}

Engine::Routine RadiusAffector::Expire() {
    float timer = Duration;
    while (timer > 0.0f) {
        co_await Engine::NextFrame();
        const Core::IGamePauseState* controller = gameController.Get();
        // Without a pause state, time counts as running. With Duration 1.0 and frames of 0.4 s the
        // timer goes 0.6, 0.2, -0.2 and ends on the third unpaused frame; paused frames subtract
        // nothing.
        if (!controller || !controller->GamePaused()) timer -= Engine::Time::deltaTime();
    }
    RemoveModifier();
}

void RadiusAffector::RemoveModifier() {
    for (const Target& entry : targets) {
        if (!entry.applied) continue;
        IDamageable* unit = entry.target.Get();
        // Both the unit reference and its stat table can be null by now, and such entries are
        // skipped.
        if (IAffectable* affectable = unit ? unit->Affectable() : nullptr) affectable->RemoveStatModifier(statModifier);
    }
    targets.clear();
    expired = true;
    Unsubscribe();
}

void RadiusAffector::OnUnitDied(const UnitDiedEvent& event) {
    if (!event.Unit) return;
    IDamageable* dead = event.Unit->DamageBehaviour();
    // The record is erased without calling RemoveStatModifier, so this affector no longer touches
    // the unit.
    std::erase_if(targets, [dead](const Target& entry) { return entry.target.Get() == dead; });
}

void RadiusAffector::Unsubscribe() {
    // The flag makes a second call harmless, as when OnDestroy follows an expiry that has already
    // unsubscribed.
    if (!subscribed) return;
    subscribed = false;
    Bus().Unsubscribe<UnitDiedEvent>(Engine::Delegate(this, &RadiusAffector::OnUnitDied));
}

}  // namespace Torvane::Affectors
