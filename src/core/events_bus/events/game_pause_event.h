#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane::Core::EventsBus::Events {

/// The battle is paused.
class GamePauseEvent : public EventBase {};

}  // namespace Torvane::Core::EventsBus::Events
