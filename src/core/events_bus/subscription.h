#pragma once

#include <concepts>
#include <stdexcept>
#include <utility>

#include "core/events_bus/event_base.h"
#include "core/events_bus/i_subscription.h"
#include "engine/core/delegate.h"

namespace Torvane::Core::EventsBus {

/// A handler subscribed for the event class `TEventBase`; made by `IEventBus::Subscribe`.
template <typename TEventBase>
    requires std::derived_from<TEventBase, EventBase>
class Subscription final : public Interfaces::ISubscription {
public:
    using Handler = Engine::Delegate<void(const TEventBase&)>;

    explicit Subscription(Handler action) : _action(std::move(action)) {
        if (_action.IsMissing()) throw std::invalid_argument("Subscription: action is missing");
    }

    const Engine::DelegateBase& SubscriptionToken() const override { return _action; }

    void Publish(const EventBase& eventBase) const override {
        const auto* eventItem = dynamic_cast<const TEventBase*>(&eventBase);
        if (eventItem == nullptr) throw std::invalid_argument("Event Item is not the correct type.");
        _action(*eventItem);
    }

    /// Delivery for callers that already hold the event as `TEventBase`.
    void Deliver(const TEventBase& eventItem) const { _action(eventItem); }

private:
    Handler _action;
};

}  // namespace Torvane::Core::EventsBus
