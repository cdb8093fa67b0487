#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane::Core::EventsBus::Events {

/// The player leaves the battle for the main menu.
class ExitToMainMenuEvent : public EventBase {};

}  // namespace Torvane::Core::EventsBus::Events
