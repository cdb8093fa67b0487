#pragma once

#include "core/state/app_state.h"

namespace Torvane::Core::State {

/// The duel: reads its document into the game context, then loads "MainScene".
class MainGameState : public AppState {
public:
    void OnEnter() override;
    const char* Name() const override { return "MainGameState"; }

protected:
    void OnSceneLoaded(const std::string& sceneName) override;
};

}  // namespace Torvane::Core::State
