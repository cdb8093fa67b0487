#pragma once

#include <concepts>
#include <memory>
#include <typeinfo>
#include <utility>

#include "core/events_bus/event_base.h"
#include "core/events_bus/i_event_bus.h"

namespace Torvane::Core::EventsBus::Extensions {

/// Event-first forms that publish under the class `EventBase` itself: only handlers subscribed
/// for `EventBase` receive them.
class EventBusBusExtensions {
public:
    static void Publish(const EventBase& eventBase, Interfaces::IEventBus& eventBus) {
        eventBus.Publish<EventBase>(eventBase);
    }

    /// Copies the event as its own class `E` (which must be its full class) and delivers the
    /// copy under `EventBase` on the background worker.
    template <typename E>
        requires std::derived_from<E, EventBase>
    static void PublishAsync(const E& eventBase, Interfaces::IEventBus& eventBus) {
        PublishAsync(eventBase, eventBus, AsyncCallback{});
    }

    template <typename E>
        requires std::derived_from<E, EventBase>
    static void PublishAsync(const E& eventBase, Interfaces::IEventBus& eventBus, AsyncCallback asyncCallback) {
        if (typeid(eventBase) != typeid(E))
            throw std::invalid_argument("EventBusBusExtensions.PublishAsync: eventBase is a " +
                                        Detail::ClassName(typeid(eventBase)) + " passed as " +
                                        Detail::ClassName(typeid(E)) +
                                        "; copying it as that class would cut it");
        std::shared_ptr<const EventBase> copy = std::make_shared<const E>(eventBase);
        eventBus.PublishAsync<EventBase>(std::move(copy), std::move(asyncCallback));
    }
};

}  // namespace Torvane::Core::EventsBus::Extensions
