/*
 * Adds to the common scene-loading state an exit of its own, which runs the base exit before its
 * own step.
 */
#pragma once

#include "core/state/app_state.h"

namespace Torvane::Core::State {

/// The main menu: loads "MainMenu".
class MainMenuState : public AppState {
public:
    void OnEnter() override;
    void OnExit() override;
    const char* Name() const override { return "MainMenuState"; }

protected:
    void OnSceneLoaded(const std::string& sceneName) override;
};

}  // namespace Torvane::Core::State
