#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane {

/// A new game is started from the menu.
class RestartGameEvent : public Core::EventsBus::EventBase {};

}  // namespace Torvane
