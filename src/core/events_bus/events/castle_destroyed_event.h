#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane {
class Castle;
}

namespace Torvane::Core::EventsBus::Events {

/// A castle's hit points reached 0: published once, when it falls.
class CastleDestroyedEvent : public EventBase {
public:
    explicit CastleDestroyedEvent(Torvane::Castle& castle) : Castle(&castle) {}
    Torvane::Castle* Castle;  // the fallen castle stays in the scene
};

}  // namespace Torvane::Core::EventsBus::Events
