#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace Torvane::Testing {

/// Every engine test starts and ends with a fresh engine.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override { Engine::Engine::Reset(); }
    void TearDown() override { Engine::Engine::Reset(); }

    static constexpr float kDt = 1.0f / 60.0f;
    static void Step(int frames = 1, float dt = kDt) {
        for (int i = 0; i < frames; ++i) Engine::Engine::Frame(dt);
    }
};

}  // namespace Torvane::Testing
