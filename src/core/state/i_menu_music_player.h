#pragma once

namespace Torvane::Core::State {

/// What the main menu's state asks of the menu music player it finds in its registry.
class IMenuMusicPlayer {
public:
    virtual ~IMenuMusicPlayer() = default;
    /// Stops the routines that chain the themes.
    virtual void StopMusicRoutines() = 0;
};

}  // namespace Torvane::Core::State
