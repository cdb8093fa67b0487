/*
 * Creates a SocialSdkInit component on a freshly reset engine and checks that it logs exactly one
 * entry, an ordinary message.
 */
#include <gtest/gtest.h>

#include "analytics/social_sdk_init.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"

using namespace Torvane;

TEST(SocialSdkInit, SaysOnceWhenCreatedThatThereIsNoSocialService) {
    Engine::Engine::Reset();
    Engine::Debug::SetEcho(false);
    {
        Engine::LogCapture capture;
        Engine::World::CreateGameObject("SocialSdkInit").AddComponent<SocialSdkInit>();
        // A message repeated per frame would show up here as extra entries.
        for (int i = 0; i < 3; ++i) Engine::Engine::Frame(1.0f / 60.0f);
        // Ends the test on an empty log, before Entries()[0] is read.
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Entries()[0].level, Engine::LogLevel::Message);
        EXPECT_TRUE(capture.Has("no social-network service"));
    }
    Engine::Engine::Reset();
    Engine::Debug::SetEcho(true);
}
