#pragma once

#include <memory>

#include "core/events_bus/event_base.h"
#include "data/game_set.h"

namespace Torvane::Core::EventsBus::Events {

/// The battle scene has announced the two sides' sets.
class GameSetReadyEvent : public EventBase {
public:
    GameSetReadyEvent(std::shared_ptr<PlayerGameSet> userGameSet, std::shared_ptr<PlayerGameSet> botGameSet)
        : gameSet(std::move(userGameSet), std::move(botGameSet)) {}

    Core::Data::GameSet gameSet;
};

}  // namespace Torvane::Core::EventsBus::Events
