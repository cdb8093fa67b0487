#pragma once

namespace Torvane::Core {

/// Whether the current match is paused. Units, buildings and projectiles that start during a
/// pause ask it, since they missed the pause call; the match's game controller answers and
/// sits in the current state's manager registry.
class IGamePauseState {
public:
    virtual ~IGamePauseState() = default;
    virtual bool GamePaused() const = 0;

    /// The current state's pause state (its game controller); null outside a battle.
    static IGamePauseState* Current();
};

}  // namespace Torvane::Core
