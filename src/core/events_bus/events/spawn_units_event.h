#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane::Core {

/// A tick of the unit-spawn clock.
class SpawnUnitsEvent : public Core::EventsBus::EventBase {};

}  // namespace Torvane::Core
