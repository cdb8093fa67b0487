#pragma once

#include "core/events_bus/event_base.h"
#include "engine/core/delegate.h"

namespace Torvane::Core::EventsBus::Interfaces {

/// One registered handler.
class ISubscription {
public:
    virtual ~ISubscription() = default;

    /// The handler the subscription wraps; used to find the subscription again.
    virtual const Engine::DelegateBase& SubscriptionToken() const = 0;
    /// Delivers one event to the handler. An event that is not of the subscription's class
    /// fails with std::invalid_argument "Event Item is not the correct type.".
    virtual void Publish(const EventBase& eventBase) const = 0;
};

}  // namespace Torvane::Core::EventsBus::Interfaces
