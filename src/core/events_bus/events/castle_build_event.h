#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane {
class Castle;
}

namespace Torvane::Core::EventsBus::Events {

/// A side controller has created and initialised its castle.
class CastleBuildEvent : public EventBase {
public:
    explicit CastleBuildEvent(Torvane::Castle& castle) : castle(&castle) {}
    Torvane::Castle* castle;  // alive while the event is delivered
};

}  // namespace Torvane::Core::EventsBus::Events
