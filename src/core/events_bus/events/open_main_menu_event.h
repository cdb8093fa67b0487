#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane::Core::EventsBus::Events {

/// The main menu opens.
class OpenMainMenuEvent : public EventBase {};

}  // namespace Torvane::Core::EventsBus::Events
