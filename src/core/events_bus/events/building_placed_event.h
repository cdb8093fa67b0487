#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane {
class BuildingBehavior;
}

namespace Torvane::Core::EventsBus::Events {

/// A building has been placed on its side's half and starts working.
class BuildingPlacedEvent : public EventBase {
public:
    explicit BuildingPlacedEvent(Torvane::BuildingBehavior& behavior) : behavior(&behavior) {}
    Torvane::BuildingBehavior* behavior;  // alive while the event is delivered
};

}  // namespace Torvane::Core::EventsBus::Events
