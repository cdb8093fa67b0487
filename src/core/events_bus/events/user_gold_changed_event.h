#pragma once

#include "core/events_bus/event_base.h"

namespace Torvane::Core::EventsBus::Events {

/// The user's gold has changed.
class UserGoldChangedEvent : public EventBase {
public:
    explicit UserGoldChangedEvent(int currentUserGold) : CurrentUserGold(currentUserGold) {}

    int CurrentUserGold;  ///< the user's gold after the change
};

}  // namespace Torvane::Core::EventsBus::Events
