/*
 * Follows a building's destroy effect from the pool to the scene and back. Deactivating the
 * effect's object is what pools it, and Init places it at a building, activates it and starts a
 * three-second life that ends in deactivation. The pool keeps a separate count per effect type, so
 * the tests ask for each type by name.
 */
#include <gtest/gtest.h>

#include "core/pool.h"
#include "engine/core/world.h"
#include "units/aliance_destroy_effect.h"
#include "units/undead_destroy_effect.h"
#include "support/game_fixture.h"

using namespace Torvane;
using Engine::Vector3;

using BaseDestroyEffectTest = Testing::GameFixture;

TEST_F(BaseDestroyEffectTest, ShowsAtTheBuildingForThreeSecondsThenGoesToThePool) {
    Engine::GameObject& building = Engine::World::CreateGameObject("Building");
    building.transform().SetPosition(Vector3(3, 0, -2));
    Engine::GameObject& rubble = Engine::World::CreateGameObject("Rubble");
    auto& effect = rubble.AddComponent<AlianceDestroyEffect>();
    // The effect was never initialised, yet switching it off is enough to pool it.
    rubble.SetActive(false);
    EXPECT_EQ(Core::Pool::I().CountOf<AlianceDestroyEffect>(), 1u);
    ASSERT_EQ(Core::Pool::I().Get<AlianceDestroyEffect>(), &effect);

    effect.Init(building.transform());
    EXPECT_TRUE(rubble.activeSelf());
    EXPECT_EQ(rubble.transform().position(), Vector3(3, 0, -2));
    // At 60 steps a second, 175 steps are about 2.9 s and the next 10 reach about 3.1 s, on either
    // side of the three-second limit.
    Step(175);
    EXPECT_TRUE(rubble.activeSelf());
    Step(10);
    EXPECT_FALSE(rubble.activeSelf());
    EXPECT_EQ(Core::Pool::I().CountOf<AlianceDestroyEffect>(), 1u);
    EXPECT_EQ(Core::Pool::I().CountOf<UndeadDestroyEffect>(), 0u);
}

TEST_F(BaseDestroyEffectTest, DeactivatedEarlyItIsPooledOnceAndItsTimerStops) {
    Engine::GameObject& building = Engine::World::CreateGameObject("Building");
    auto& effect = Engine::World::CreateGameObject("Rubble").AddComponent<UndeadDestroyEffect>();
    effect.Init(building.transform());
    effect.gameObject().SetActive(false);
    // The object is already inactive, so this second call must not add a second pool entry.
    effect.gameObject().SetActive(false);
    EXPECT_EQ(Core::Pool::I().CountOf<UndeadDestroyEffect>(), 1u);
    ASSERT_EQ(Core::Pool::I().Get<UndeadDestroyEffect>(), &effect);
    effect.Init(building.transform());
    Step(120);  // the first use's timer would have fired by now
    EXPECT_TRUE(effect.gameObject().activeSelf());
    Step(70);
    EXPECT_FALSE(effect.gameObject().activeSelf());
    EXPECT_EQ(Core::Pool::I().CountOf<UndeadDestroyEffect>(), 1u);
}
