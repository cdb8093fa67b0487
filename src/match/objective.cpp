/*
 * Records that a match condition is met and tells the bus.
 */
#include "match/objective.h"

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/objective_achieved_event.h"

namespace Torvane {

void Objective::SetAchieved() {
    // Set before publishing, so handlers already read IsAchieved() as true.
    isAchieved = true;
    Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::ObjectiveAchievedEvent(*this));
}

}  // namespace Torvane
