#pragma once

namespace Torvane::Core::EventsBus {

/// The base of every event published on the bus.
class EventBase {
public:
    EventBase() = default;
    EventBase(const EventBase&) = default;
    EventBase& operator=(const EventBase&) = default;
    virtual ~EventBase() = default;
};

}  // namespace Torvane::Core::EventsBus
