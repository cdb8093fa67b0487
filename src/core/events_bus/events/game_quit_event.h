#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane::Core::EventsBus::Events {

/// The game is quitting.
class GameQuitEvent : public EventBase {};

}  // namespace Torvane::Core::EventsBus::Events
