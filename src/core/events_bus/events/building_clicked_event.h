#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane {
class BuildingBehavior;
}

namespace Torvane::Core::EventsBus::Events {

/// The user has tapped one of their buildings.
class BuildingClickedEvent : public EventBase {
public:
    explicit BuildingClickedEvent(Torvane::BuildingBehavior& behavior) : behavior(&behavior) {}
    Torvane::BuildingBehavior* behavior;  // alive while the event is delivered
};

}  // namespace Torvane::Core::EventsBus::Events
