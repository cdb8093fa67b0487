/*
 * Checks the pool that keeps components for reuse: objects wait in a queue per concrete class, and
 * Get returns null when none is left. The pool does not own what it holds, so clearing it leaves
 * the objects in the world, and an object destroyed while waiting is passed over.
 */
#include <gtest/gtest.h>

#include "core/pool.h"
#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"

using namespace Torvane;
using Torvane::Core::Pool;

namespace {
// Knight derives from Unit to tell the class named in a call from the object's own class.
struct Unit : Engine::Behaviour {};
struct Knight : Unit {};
struct Arrow : Engine::Behaviour {};

template <typename T>
T& Make(const char* name) {
    return Engine::World::CreateGameObject(name).AddComponent<T>();
}
}  // namespace

using PoolTest = Testing::GameFixture;

TEST_F(PoolTest, GetOnEmptyOrUnknownClassIsNone) {
    EXPECT_EQ(Pool::I().Get<Knight>(), nullptr);
    Pool::I().Put(&Make<Arrow>("a"));
    EXPECT_EQ(Pool::I().Get<Knight>(), nullptr);
}

TEST_F(PoolTest, ComesBackFirstInFirstOut) {
    Knight& a = Make<Knight>("a");
    Knight& b = Make<Knight>("b");
    Pool::I().Put(&a);
    Pool::I().Put(&b);
    EXPECT_EQ(Pool::I().Get<Knight>(), &a);
    EXPECT_EQ(Pool::I().Get<Knight>(), &b);
    EXPECT_EQ(Pool::I().Get<Knight>(), nullptr);
}

TEST_F(PoolTest, FiledUnderConcreteClassNotTheNamedOne) {
    Knight& k = Make<Knight>("k");
    // The template argument says Unit, but the object is a Knight and is filed as one, so asking
    // for Unit finds nothing.
    Pool::I().Put<Unit>(&k);
    EXPECT_EQ(Pool::I().Get<Unit>(), nullptr);
    EXPECT_EQ(Pool::I().Get<Knight>(), &k);
}

TEST_F(PoolTest, ClearForgetsEverythingWithoutDestroying) {
    Knight& k = Make<Knight>("k");
    Pool::I().Put(&k);
    Pool::I().Clear();
    EXPECT_EQ(Pool::I().Get<Knight>(), nullptr);
    EXPECT_EQ(Engine::World::objectCount(), 1u);
}

TEST_F(PoolTest, DestroyedWaitingObjectIsSkipped) {
    Knight& dead = Make<Knight>("dead");
    Knight& alive = Make<Knight>("alive");
    Pool::I().Put(&dead);
    Pool::I().Put(&alive);
    // The pool still has an entry for the destroyed object, and Get must move past it instead of
    // returning it.
    Engine::World::DestroyImmediate(&dead.gameObject());
    EXPECT_EQ(Pool::I().Get<Knight>(), &alive);
}

TEST_F(PoolTest, RingKeepsOrderAcrossGrowth) {
    std::vector<Knight*> knights;
    for (int i = 0; i < 20; ++i) knights.push_back(&Make<Knight>("k"));
    // Interleave puts and gets so the ring wraps before it grows.
    for (int i = 0; i < 5; ++i) Pool::I().Put(knights[i]);
    // Five went in and three come out, so two remain. Adding fifteen makes seventeen waiting, and
    // they must still leave in the order 3 to 19.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Pool::I().Get<Knight>(), knights[i]);
    for (int i = 5; i < 20; ++i) Pool::I().Put(knights[i]);
    for (int i = 3; i < 20; ++i) EXPECT_EQ(Pool::I().Get<Knight>(), knights[i]) << i;
}
