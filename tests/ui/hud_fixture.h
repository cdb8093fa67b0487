/*
 * Gives HUD tests a running battle state and a mouse they can script. SetUp creates the state
 * controller and installs the input source; Press and Release each run a frame, and Tap joins them
 * into a full click at a widget's centre.
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/input/scripted_input_source.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"

namespace Torvane::Testing {

/// A battle state (that loads nothing) and a scripted pointer, for pressing the HUD's widgets.
class HudFixture : public GameFixture {
protected:
    // Carries only a name, so a state is current without a scene or match being loaded.
    struct HudBattleState : Core::State::AppState {
        const char* Name() const override { return "HudBattleState"; }
    };

    void SetUp() override {
        GameFixture::SetUp();
        states = &Engine::World::CreateGameObject("AppStateController").AddComponent<Core::State::AppStateController>();
        states->ChangeState(std::make_unique<HudBattleState>());
        input = std::make_shared<Engine::ScriptedInputSource>();
        // Shared ownership: the engine reads from the same source that the fixture keeps and
        // scripts.
        Engine::Input::SetSource(input);
    }

    static Engine::Vector2 CenterOf(const Engine::Component& widget) {
        // The cast is by reference, so a widget without a RectTransform throws std::bad_cast
        // instead of giving a wrong position.
        return dynamic_cast<const Engine::RectTransform&>(widget.transform()).GetWorldRect().center();
    }
    /// Presses the primary button over `widget` and runs the frame.
    void Press(const Engine::Component& widget) {
        input->MouseDown(0, CenterOf(widget));
        Step();
    }
    void Release() {
        input->MouseUp(0);
        Step();
    }
    // Press and release fall in separate frames, so the widget sees the button go down and then
    // up.
    void Tap(const Engine::Component& widget) {
        Press(widget);
        Release();
    }

    Core::State::AppStateController* states = nullptr;
    std::shared_ptr<Engine::ScriptedInputSource> input;
};

}  // namespace Torvane::Testing
