#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane {
class Building;
}

namespace Torvane::Core::EventsBus::Events {

/// A building has moved one level up its upgrade tree.
class BuildingUpgradedEvent : public EventBase {
public:
    explicit BuildingUpgradedEvent(Torvane::Building& building) : building(&building) {}
    Torvane::Building* building;  // alive while the event is delivered
};

}  // namespace Torvane::Core::EventsBus::Events
