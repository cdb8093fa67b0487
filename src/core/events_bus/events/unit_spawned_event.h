#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane {
class Unit;
}

namespace Torvane::Core::EventsBus::Events {

/// A unit has entered the match (from a building, a spawn point or the scene).
class UnitSpawnedEvent : public EventBase {
public:
    explicit UnitSpawnedEvent(Torvane::Unit& unit) : Unit(&unit) {}
    Torvane::Unit* Unit;  // alive while the event is delivered
};

}  // namespace Torvane::Core::EventsBus::Events
