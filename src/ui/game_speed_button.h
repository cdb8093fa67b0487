#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Button;
class Text;
}  // namespace Torvane::Engine

namespace Torvane::GameUI {

/// The match's speed control: a press steps through 0.5x, 1x, 2x and 4x (back to 0.5x after
/// 4x), the keys 1 to 4 pick them directly, and the label shows the speed in force, also
/// when something else (the debug panel) changed it.
class GameSpeedButton : public Engine::Behaviour {
public:
    // Editor fields.
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> label;

    void OnClick();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();

    float shown = -1.0f;
    bool listening = false;
};

}  // namespace Torvane::GameUI
