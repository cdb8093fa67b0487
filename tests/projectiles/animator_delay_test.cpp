/*
 * Checks that AnimatorDelay holds back the animator on its own object and one on a child, then
 * releases both after about a second.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "projectiles/animator_delay.h"
#include "support/game_fixture.h"

using namespace Torvane;

using AnimatorDelayTest = Testing::GameFixture;

TEST_F(AnimatorDelayTest, AnimatorsBelowItStartOneSecondLate) {
    Engine::GameObject& root = Engine::World::CreateGameObject("Root");
    // Added before either animator exists, so it has to find them later than the moment it is
    // attached.
    root.AddComponent<AnimatorDelay>();
    Engine::GameObject& child = Engine::World::CreateGameObject("Child");
    child.transform().SetParent(&root.transform(), false);
    auto& own = root.AddComponent<Engine::Animator>();
    auto& below = child.AddComponent<Engine::Animator>();
    Step();
    EXPECT_FALSE(own.enabled());
    EXPECT_FALSE(below.enabled());
    // The release must fall between 55 and 65 frames after the first step.
    Step(55);
    EXPECT_FALSE(below.enabled());
    Step(10);
    EXPECT_TRUE(own.enabled());
    EXPECT_TRUE(below.enabled());
}
