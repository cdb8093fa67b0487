#pragma once

#include "core/state/app_state.h"

namespace Torvane::Content {

/// The state of the tower-defence sample: reads the duel document (the units' numbers) and
/// loads the "TowerDefense" scene.
class TowerDefenseState : public Core::State::AppState {
public:
    void OnEnter() override;
    const char* Name() const override { return "TowerDefenseState"; }
};

}  // namespace Torvane::Content
