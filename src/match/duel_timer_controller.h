#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane {

/// What the duel clock needs of its display (the battle interface's timer label, itself a
/// popup that is shown once when the clock starts running).
class ITimerLabel {
public:
    virtual ~ITimerLabel() = default;
    /// Seconds remaining.
    virtual void UpdateTimerValue(float time) = 0;
};

/// The duel's match clock: counts scaled time down while running and keeps the label up to
/// date. The match controller ends the duel when it reaches 0.
class DuelTimerController : public Engine::Behaviour {
public:
    float matchTimer = 180.0f;             // seconds left; the starting value is editor data
    Engine::Ref<ITimerLabel> gameTimerLabel;  // may be absent

    float MatchTimer() const { return matchTimer; }
    bool Running() const { return running; }
    bool PopupIsOpen() const { return popupIsOpen; }

    void StartTimer() { running = true; }
    void PauseTimer() { running = false; }

    void Update() override;

private:
    bool running = false;
    bool popupIsOpen = false;
};

}  // namespace Torvane
