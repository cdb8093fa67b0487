#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane::Core::EventsBus::Events {

/// The battle goes on after a pause.
class GameContinueEvent : public EventBase {};

}  // namespace Torvane::Core::EventsBus::Events
