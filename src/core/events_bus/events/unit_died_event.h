#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane {

class Unit;

/// A unit has died; it stays in the scene a little longer and then goes back to the pool.
class UnitDiedEvent : public Core::EventsBus::EventBase {
public:
    explicit UnitDiedEvent(Torvane::Unit& unit) : Unit(&unit) {}
    Torvane::Unit* Unit;  // alive while the event is delivered
};

}  // namespace Torvane
