#pragma once

#include "engine/core/behaviour.h"

namespace Torvane::Core::EventsBus::Events {
class GameContinueEvent;
class GamePauseEvent;
}  // namespace Torvane::Core::EventsBus::Events

namespace Torvane::GameUI {

/// Base of battle interface pieces that react to the match pausing and continuing.
class BaseGameUIElement : public Engine::Behaviour {
public:
    virtual void OnGamePaused(const Core::EventsBus::Events::GamePauseEvent& event);
    virtual void OnGameContinue(const Core::EventsBus::Events::GameContinueEvent& event);

    /// Subscribes both handlers.
    void Awake() override;
    void OnDestroy() override;

private:
    bool subscribed = false;
};

}  // namespace Torvane::GameUI
