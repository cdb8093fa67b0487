#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane::Core::EventsBus::Events {

/// The last wave of a wave level has been spawned.
class LastWaveSpawnedEvent : public EventBase {};

}  // namespace Torvane::Core::EventsBus::Events
