#pragma once

namespace Torvane::UI {

/// What the campaign map and the level list need of the menu: start the game context's
/// current wave level (prepare the game set, enter the level's state).
class IWaveGameStarter {
public:
    virtual ~IWaveGameStarter() = default;
    /// False when the level could not be started (the reason is logged).
    virtual bool StartWaveGame() = 0;
};

}  // namespace Torvane::UI
