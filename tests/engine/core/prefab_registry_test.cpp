/*
 * Checks registering prefabs by name, finding them and building objects from them. Register
 * reports refusal through its return value, Find logs an error for an unknown name, and TryFind
 * stays silent. The registry is shared static state, so the fixture empties it before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

using namespace Torvane;
using Engine::Prefab;
using Engine::PrefabRegistry;

class PrefabRegistryTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        // Several tests provoke errors on purpose; echo is switched back on at tear-down so that
        // other tests are not muted.
        Engine::Debug::SetEcho(false);
        PrefabRegistry::Clear();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        PrefabRegistry::Clear();
        Engine::Debug::SetEcho(true);
    }
};

TEST_F(PrefabRegistryTest, FindsWhatWasRegisteredAndItBuilds) {
    ASSERT_TRUE(PrefabRegistry::Register(Prefab("Unit/Knight1", [](Engine::GameObject& root) { root.tag = "Knight"; })));
    const Prefab* prefab = PrefabRegistry::Find("Unit/Knight1");
    ASSERT_NE(prefab, nullptr);
    Engine::GameObject& object = Engine::World::Instantiate(*prefab);
    // The object takes its name from the prefab, while the tag shows that the builder ran on the
    // new root.
    EXPECT_EQ(object.name, "Unit/Knight1");
    EXPECT_EQ(object.tag, "Knight");
}

TEST_F(PrefabRegistryTest, UnknownNameIsALoggedErrorNamingIt) {
    Engine::LogCapture log;
    EXPECT_EQ(PrefabRegistry::Find("Unit/Nobody"), nullptr);
    EXPECT_TRUE(log.HasError("Unit/Nobody"));
    // Drops the error logged by Find, so the emptiness check below speaks for TryFind alone.
    log.Clear();
    EXPECT_EQ(PrefabRegistry::TryFind("Unit/Nobody"), nullptr);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PrefabRegistryTest, RefusesEmptyAndTakenNamesAndKeepsTheFirst) {
    Engine::LogCapture log;
    EXPECT_FALSE(PrefabRegistry::Register(Prefab("", [](Engine::GameObject&) {})));
    // A prefab with a valid name but no builder is refused as well.
    EXPECT_FALSE(PrefabRegistry::Register(Prefab("NoBuilder", {})));
    ASSERT_TRUE(PrefabRegistry::Register(Prefab("A", [](Engine::GameObject& root) { root.tag = "first"; })));
    // The second "A" must not replace the first. The tag below proves which builder was kept, and
    // the name list shows that refused prefabs left no entry.
    EXPECT_FALSE(PrefabRegistry::Register(Prefab("A", [](Engine::GameObject& root) { root.tag = "second"; })));
    EXPECT_TRUE(log.HasError("\"A\" is already registered"));
    EXPECT_EQ(Engine::World::Instantiate(*PrefabRegistry::Find("A")).tag, "first");
    EXPECT_EQ(PrefabRegistry::Names(), std::vector<std::string>{"A"});
}

TEST_F(PrefabRegistryTest, EarlierPrefabsStayValidWhileMoreAreRegistered) {
    PrefabRegistry::Register(Prefab("First", [](Engine::GameObject&) {}));
    const Prefab* first = PrefabRegistry::Find("First");
    // Enough registrations to make contiguous storage reallocate. Callers keep the pointer
    // returned by Find, so the entries must stay at their addresses.
    for (int i = 0; i < 200; ++i) PrefabRegistry::Register(Prefab(fmt::format("P{}", i), [](Engine::GameObject&) {}));
    EXPECT_EQ(first, PrefabRegistry::Find("First"));
    EXPECT_EQ(first->name(), "First");
}
