#pragma once

#include <functional>
#include <string>

namespace Torvane::Core {
class ManagerHolder;
}

namespace Torvane::Core::State {

/// The calls the application states and launch objects make into subsystems that are built
/// on top of the core (configuration provider, game context, audio, progress). Each hook
/// starts out as a stand-in that says in the log that its subsystem is missing; the
/// subsystem's installer replaces it. Tests replace hooks to observe the calls.
struct StateServices {
    /// Stops every sound of the global audio manager (first step of every state exit).
    std::function<void()> stopAllSounds;
    /// Reads the duel document into the game context, then calls `arrived`. A failed read
    /// never calls it, so the state does not load its scene.
    std::function<void(std::function<void()> arrived)> readDuelConfig;
    /// The same for the tutorial document.
    std::function<void(std::function<void()> arrived)> readTutorialConfig;
    /// Builds the tutorial's game set into the game context; false stops the launch.
    std::function<bool()> prepareTutorialGameSet;
    /// Creates and registers the global services installed before the first frame.
    std::function<void(ManagerHolder& global)> installDependencies;
    /// Registers the effects configuration in the current state's registry.
    std::function<void(ManagerHolder& state)> registerEffectsConfig;
    /// A state could not start (a document it needs could not be read): `why` names the file
    /// and the fault. The stand-in logs it and quits with exit status 1; a windowed game shows
    /// it in an error window and goes back to the menu.
    std::function<void(const std::string& why)> startFailed;
    /// Stops the delayed routines of the menu music player (main-menu exit).
    std::function<void()> stopMenuMusicRoutines;
    /// Whether the build has a tutorial to play; without one the launcher and the menu's play
    /// button go to the main menu instead. True unless an installer says otherwise.
    std::function<bool()> tutorialAvailable;

    static StateServices& Current();
    /// Puts every hook back to its stand-in.
    static void Reset();
};

}  // namespace Torvane::Core::State
