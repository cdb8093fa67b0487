#pragma once

#include <memory>

#include "data/player_game_set.h"

namespace Torvane::Core::Data {

/// The two sides' sets of a match; the opponent's may be absent (the tutorial).
class GameSet {
public:
    GameSet() = default;
    GameSet(std::shared_ptr<PlayerGameSet> userGameSet, std::shared_ptr<PlayerGameSet> botGameSet)
        : userGameSet(std::move(userGameSet)), botGameSet(std::move(botGameSet)) {}

    std::shared_ptr<PlayerGameSet> userGameSet;
    std::shared_ptr<PlayerGameSet> botGameSet;
};

}  // namespace Torvane::Core::Data
