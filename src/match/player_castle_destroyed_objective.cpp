/*
 * Turns the fall of the user's castle into an achieved restriction. Init and DeInit pair the bus
 * subscription through `inited`, so repeating either does nothing.
 */
#include "match/player_castle_destroyed_objective.h"

#include "buildings/castle.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/castle_destroyed_event.h"

namespace Torvane {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::CastleDestroyedEvent;

// Has to happen at this level: DeInit is pure virtual in the base, whose destructor could not
// reach this version.
PlayerCastleDestroyedObjective::~PlayerCastleDestroyedObjective() { DeInit(); }

void PlayerCastleDestroyedObjective::Init() {
    if (inited) return;
    inited = true;
    EventBusController::I().Bus().Subscribe<CastleDestroyedEvent>(
        Engine::Delegate(this, &PlayerCastleDestroyedObjective::OnCastleDestroyed));
}

void PlayerCastleDestroyedObjective::DeInit() {
    if (!inited) return;
    inited = false;
    EventBusController::I().Bus().Unsubscribe<CastleDestroyedEvent>(
        Engine::Delegate(this, &PlayerCastleDestroyedObjective::OnCastleDestroyed));
}

void PlayerCastleDestroyedObjective::OnCastleDestroyed(const CastleDestroyedEvent& event) {
    // The opponent's castle raises the same event and is ignored.
    if (event.Castle && event.Castle->Team() == Team::Team1) SetAchieved();
}

}  // namespace Torvane
