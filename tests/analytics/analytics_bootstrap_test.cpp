/*
 * Checks that the bootstrap component logs nothing when it is added, then exactly one plain
 * message about the absent messaging service over its first frames.
 */
#include <gtest/gtest.h>

#include "analytics/analytics_bootstrap.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/core/engine.h"

using namespace Torvane;

TEST(AnalyticsBootstrap, SaysOnceBeforeItsFirstFrameThatThereIsNoMessagingService) {
    Engine::Engine::Reset();
    Engine::Debug::SetEcho(false);
    {
        Engine::LogCapture capture;
        Engine::World::CreateGameObject("AnalyticsBootstrap").AddComponent<AnalyticsBootstrap>();
        EXPECT_TRUE(capture.Entries().empty());
        // Three frames, not one, so a message repeated every frame would fail the count below.
        for (int i = 0; i < 3; ++i) Engine::Engine::Frame(1.0f / 60.0f);
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Entries()[0].level, Engine::LogLevel::Message);
        EXPECT_TRUE(capture.Has("no messaging service"));
    }
    Engine::Engine::Reset();
    Engine::Debug::SetEcho(true);
}
