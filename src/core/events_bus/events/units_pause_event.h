#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane::Core::EventsBus::Events {

/// Units are paused.
class UnitsPauseEvent : public EventBase {};

}  // namespace Torvane::Core::EventsBus::Events
