#pragma once

namespace Torvane {

/// What the wave match needs of the computer side of a campaign level.
class IPVEOpponent {
public:
    virtual ~IPVEOpponent() = default;
    /// Creates the opponent's castle and starts its script; called when the match starts.
    virtual void Init() = 0;
};

}  // namespace Torvane
