#pragma once

#include <memory>

#include "core/events_bus/event_bus.h"
#include "core/events_bus/i_event_bus.h"

namespace Torvane::Core::EventsBus {

/// Holds the one bus of the process. Every use goes through `I().Bus()` at the moment of the
/// call; nobody keeps the bus, since `Clear()` replaces it.
class EventBusController {
public:
    /// Created on first use, never replaced.
    static EventBusController& I();

    Interfaces::IEventBus& Bus() { return *bus; }
    /// The current bus as its concrete class (tests inspect it).
    EventBus& ConcreteBus() { return *bus; }

    /// Drops every subscription by starting a new, empty bus. Safe during a delivery: the
    /// delivery in progress finishes over the old lists.
    void Clear();

    EventBusController(const EventBusController&) = delete;
    EventBusController& operator=(const EventBusController&) = delete;

private:
    EventBusController();

    std::unique_ptr<EventBus> bus;
};

}  // namespace Torvane::Core::EventsBus
