#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane {

class Building;

/// A building has been destroyed or sold; it sinks for a while before it is removed.
class BuildingDestroyedEvent : public Core::EventsBus::EventBase {
public:
    explicit BuildingDestroyedEvent(Torvane::Building& building) : building(&building) {}
    Torvane::Building* building;  // alive while the event is delivered
};

}  // namespace Torvane
