#pragma once

namespace Torvane {

class PlayerGameSet;

/// What the duel needs of the computer side (the duel opponent's controller).
class IDuelOpponent {
public:
    virtual ~IDuelOpponent() = default;
    /// Takes the computer's game set and creates its castle.
    virtual void Init(const PlayerGameSet& playerSet) = 0;
    virtual void StopGame() = 0;
};

}  // namespace Torvane
