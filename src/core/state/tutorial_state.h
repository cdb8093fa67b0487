#pragma once

#include "core/state/app_state.h"

namespace Torvane::Core::State {

/// The guided first battle: reads the tutorial document, then loads "TutorialScene".
/// Leaving it by any path marks the tutorial as passed.
class TutorialState : public AppState {
public:
    void OnEnter() override;
    void OnExit() override;
    const char* Name() const override { return "TutorialState"; }
};

}  // namespace Torvane::Core::State
