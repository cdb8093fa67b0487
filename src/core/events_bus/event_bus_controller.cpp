/*
 * Creates the single controller on first use, with an empty bus already in place.
 */
#include "core/events_bus/event_bus_controller.h"

namespace Torvane::Core::EventsBus {

EventBusController& EventBusController::I() {
    static EventBusController instance;
    return instance;
}

EventBusController::EventBusController() : bus(std::make_unique<EventBus>()) {}

// The new bus is built before the old one is destroyed; references from earlier Bus() calls then
// dangle.
void EventBusController::Clear() { bus = std::make_unique<EventBus>(); }

}  // namespace Torvane::Core::EventsBus
