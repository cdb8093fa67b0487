#pragma once

#include <memory>

namespace Torvane {

class PlayerGameSet;

/// What the interface asks of the race service (global registry): the user's current game
/// set, and whether it has been rebuilt for the menu since the last scene load.
class IRaceService {
public:
    virtual ~IRaceService() = default;
    virtual std::shared_ptr<PlayerGameSet> GetUserGameSet() const = 0;
    virtual bool IsChanged() const = 0;
};

}  // namespace Torvane
