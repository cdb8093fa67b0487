#pragma once

#include "core/events_bus/event_base.h"
#include "data/race.h"

namespace Torvane::Core::EventsBus::Events {

/// The match is over.
class GameEndEvent : public EventBase {
public:
    GameEndEvent(bool clientWon, Race loserRace, bool timerEnd = false)
        : clientWon(clientWon), loserRace(loserRace), timerEnd(timerEnd) {}

    bool clientWon;  ///< the user's side won
    Race loserRace;  ///< race of the side that lost
    bool timerEnd;   ///< the duel clock ran out
};

}  // namespace Torvane::Core::EventsBus::Events
