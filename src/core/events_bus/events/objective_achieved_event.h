#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane {
class Objective;
}

namespace Torvane::Core::EventsBus::Events {

/// An objective or restriction of the match has been achieved.
class ObjectiveAchievedEvent : public EventBase {
public:
    explicit ObjectiveAchievedEvent(Torvane::Objective& objective) : Objective(&objective) {}
    Torvane::Objective* Objective;  // owned by the game controller; alive while delivered
};

}  // namespace Torvane::Core::EventsBus::Events
