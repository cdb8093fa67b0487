#pragma once

#include "core/state/app_state.h"

namespace Torvane::Core::State {

/// The performance-test arena: loads "PerformanceTest".
class PerformanceTestState : public AppState {
public:
    void OnEnter() override { LoadOwnScene("PerformanceTest"); }
    const char* Name() const override { return "PerformanceTestState"; }
};

}  // namespace Torvane::Core::State
