#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane::Core::EventsBus::Events {

/// No building is selected any more.
class BuildingDeselectedEvent : public EventBase {};

}  // namespace Torvane::Core::EventsBus::Events
