#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane::Core::EventsBus::Events {

/// Building placement was cancelled.
class BuildCancelEvent : public EventBase {};

}  // namespace Torvane::Core::EventsBus::Events
