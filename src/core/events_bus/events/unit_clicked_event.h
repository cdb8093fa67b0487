#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane {
class UnitStats;
}

namespace Torvane::Core::EventsBus::Events {

/// The user has tapped a unit.
class UnitClickedEvent : public EventBase {
public:
    explicit UnitClickedEvent(Torvane::UnitStats& unit) : unit(&unit) {}
    Torvane::UnitStats* unit;  // alive while the event is delivered
};

}  // namespace Torvane::Core::EventsBus::Events
