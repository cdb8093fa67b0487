#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "core/events_bus/event_base.h"
#include "core/events_bus/i_subscription.h"
#include "core/events_bus/subscription.h"
#include "engine/core/delegate.h"

namespace Torvane::Core::EventsBus {

/// Called on the background worker when an asynchronous delivery has finished; `error` holds
/// the handler's exception when one failed, and is null otherwise.
using AsyncCallback = std::function<void(std::exception_ptr error)>;

/// The class an event is published or subscribed under; the key is unique per class.
struct EventClass {
    const void* key = nullptr;
    const std::type_info* info = nullptr;

    friend bool operator==(const EventClass& a, const EventClass& b) { return a.key == b.key; }
};

namespace Detail {
template <typename E>
inline constexpr char kEventClassTag = 0;

template <typename E>
EventClass EventClassOf() {
    return EventClass{&kEventClassTag<E>, &typeid(E)};
}

/// Readable name of a class, for messages.
std::string ClassName(const std::type_info& type);

template <typename E>
void DeliverAs(const Interfaces::ISubscription& subscription, const EventBase& eventItem) {
    // Lists hold only subscriptions of their own class, so no type test is needed here.
    static_cast<const Subscription<E>&>(subscription).Deliver(static_cast<const E&>(eventItem));
}
}  // namespace Detail

}  // namespace Torvane::Core::EventsBus

namespace Torvane::Core::EventsBus::Interfaces {

/// The typed publish/subscribe bus. `E` is the exact event class: a handler subscribed for a
/// class receives only events published as that very class.
///
/// Subscribe, Unsubscribe and Publish are for the main thread. PublishAsync copies the event
/// and delivers it on the bus's background worker (one thread, deliveries in call order).
class IEventBus {
public:
    using DeliverFunction = void (*)(const ISubscription&, const EventBase&);

    virtual ~IEventBus() = default;

    /// Appends a handler for E. No duplicate check: twice subscribed is twice called.
    template <typename E>
        requires std::derived_from<E, EventBase>
    void Subscribe(Engine::Delegate<void(const E&)> handler) {
        if (handler.IsMissing()) throw std::invalid_argument("EventBus.Subscribe: action is missing");
        SubscribeTo(Detail::EventClassOf<E>(), std::make_shared<Subscription<E>>(std::move(handler)));
    }

    /// Removes the earliest subscription equal to the handler, from the list of the class the
    /// handler was first subscribed for. Unknown handlers are ignored.
    template <typename E>
        requires std::derived_from<E, EventBase>
    void Unsubscribe(const Engine::Delegate<void(const E&)>& handler) {
        if (handler.IsMissing()) throw std::invalid_argument("EventBus.Unsubscribe: action is missing");
        UnsubscribeHandler(handler);
    }

    /// Calls every handler subscribed for E, in subscription order. Handlers removed during the
    /// delivery before their turn are skipped; handlers added meanwhile are not reached. A
    /// handler's exception ends the delivery and propagates to the caller.
    template <typename E>
        requires std::derived_from<E, EventBase>
    void Publish(const E& eventItem) {
        PublishTo(Detail::EventClassOf<E>(), eventItem, &Detail::DeliverAs<E>);
    }

    template <typename E>
        requires std::derived_from<E, EventBase>
    void Publish(const E* eventItem) {
        if (eventItem == nullptr) throw std::invalid_argument("EventBus.Publish: eventItem is null");
        Publish<E>(*eventItem);
    }

    /// Copies the event and delivers the copy on the background worker. The event must be of
    /// exactly class E (a copy as E would lose the rest of it).
    template <typename E>
        requires std::derived_from<E, EventBase>
    void PublishAsync(const E& eventItem) {
        PublishAsync<E>(eventItem, AsyncCallback{});
    }

    template <typename E>
        requires std::derived_from<E, EventBase>
    void PublishAsync(const E& eventItem, AsyncCallback callback) {
        if (typeid(eventItem) != typeid(E))
            throw std::invalid_argument("EventBus.PublishAsync: eventItem is a " +
                                        Detail::ClassName(typeid(eventItem)) + " published as " +
                                        Detail::ClassName(typeid(E)) +
                                        "; copying it as that class would cut it");
        PublishAsyncTo(Detail::EventClassOf<E>(), std::make_shared<const E>(eventItem), std::move(callback));
    }

    /// Delivers a shared event on the background worker under class E, without copying it.
    template <typename E>
        requires std::derived_from<E, EventBase>
    void PublishAsync(std::shared_ptr<const E> eventItem, AsyncCallback callback = {}) {
        if (eventItem == nullptr) throw std::invalid_argument("EventBus.PublishAsync: eventItem is null");
        PublishAsyncTo(Detail::EventClassOf<E>(), std::move(eventItem), std::move(callback));
    }

protected:
    virtual void SubscribeTo(EventClass type, std::shared_ptr<ISubscription> subscription) = 0;
    virtual void UnsubscribeHandler(const Engine::DelegateBase& handler) = 0;
    virtual void PublishTo(EventClass type, const EventBase& eventItem, DeliverFunction deliver) = 0;
    virtual void PublishAsyncTo(EventClass type, std::shared_ptr<const EventBase> eventItem,
                                AsyncCallback callback) = 0;
};

}  // namespace Torvane::Core::EventsBus::Interfaces
