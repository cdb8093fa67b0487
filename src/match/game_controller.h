#pragma once

#include "engine/behaviour.h"

namespace Torvane::Core {

/// The base of the per-mode battle controllers: pauses, continues, stops and aborts the
/// match. Pausing reaches every pausable component of the scene, inactive ones included.
class GameController : public Engine::Behaviour {
public:
    bool GamePaused() const { return gamePaused; }

    /// Registers the controller in the current state's registry.
    void Awake() override;
    /// Continues a paused match, then goes back to the main menu.
    virtual void AbortGame();
    virtual void StartGame() = 0;
    virtual void StopGame();
    virtual void PauseGame();
    virtual void ContinueGameAfterPause();

    /// The current match's controller, or null outside a battle.
    static GameController* Current();

protected:
    bool gamePaused = false;
};

}  // namespace Torvane::Core
