#pragma once

#include "core/state/app_state.h"

namespace Torvane::Core::State {

/// A campaign wave level: loads "PVE" + the level id. The level's document must already be
/// in the game context.
class PVEState : public AppState {
public:
    explicit PVEState(int levelId) : levelId(levelId) {}

    void OnEnter() override;
    const char* Name() const override { return "PVEState"; }
    int LevelId() const { return levelId; }

    static std::string SceneName(int levelId) { return "PVE" + std::to_string(levelId); }

protected:
    void OnSceneLoaded(const std::string& sceneName) override;

private:
    int levelId;
};

}  // namespace Torvane::Core::State
