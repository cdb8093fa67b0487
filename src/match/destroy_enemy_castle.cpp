/*
 * Waits on the event bus for a castle to fall and achieves the objective if it was Team2's; the
 * inited flag keeps it to one subscription, removed at the latest by the destructor.
 */
#include "match/destroy_enemy_castle.h"

#include "buildings/castle.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/castle_destroyed_event.h"

namespace Torvane {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::CastleDestroyedEvent;

DestroyEnemyCastle::~DestroyEnemyCastle() { DeInit(); }

void DestroyEnemyCastle::Init() {
    if (inited) return;
    inited = true;
    EventBusController::I().Bus().Subscribe<CastleDestroyedEvent>(
        Engine::Delegate(this, &DestroyEnemyCastle::OnCastleDestroyed));
}

void DestroyEnemyCastle::DeInit() {
    if (!inited) return;
    inited = false;
    EventBusController::I().Bus().Unsubscribe<CastleDestroyedEvent>(
        Engine::Delegate(this, &DestroyEnemyCastle::OnCastleDestroyed));
}

void DestroyEnemyCastle::OnCastleDestroyed(const CastleDestroyedEvent& event) {
    // An event without a castle, or with another team's, changes nothing.
    if (event.Castle && event.Castle->Team() == Team::Team2) SetAchieved();
}

}  // namespace Torvane
