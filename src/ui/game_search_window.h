#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "ui/window.h"

namespace Torvane::Engine {
class Button;
class Text;
}  // namespace Torvane::Engine

namespace Torvane::MainMenu {

/// The simulated search for an online opponent: a clock that runs until a random wait of
/// at most maxSecondsToStart has passed, or until the player cancels.
class GameSearchWindow : public Window {
public:
    static constexpr int SECONDS_IN_MINUTE = 60;

    // Editor fields.
    Engine::Ref<Engine::Text> currentTimeText;
    Engine::Ref<Engine::Button> cancelButton;  // bound to OnCancel
    int maxSecondsToStart = 8;

    bool OpponentFound() const { return opponentFound; }
    bool IsCancelled() const { return isCancelled; }
    float RandomWaitTime() const { return randomWaitTime; }

    /// Clears both flags, shows "00:00" and starts the clock with a new random wait.
    void Init();
    void OnCancel();

    /// "00:09" at 9.4 s, "00:10" at 9.5 s, "00:60" at 59.6 s, "01:15" at 75.3 s, "10:05" at 605 s.
    static std::string TimeToString(float seconds);

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine Cycle();

    bool opponentFound = false;
    bool isCancelled = false;
    float seconds = 0.0f;
    float randomWaitTime = 0.0f;
    Engine::RoutineHandle cycle;
};

}  // namespace Torvane::MainMenu
