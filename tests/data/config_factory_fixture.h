#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab_registry.h"
#include "support/game_fixture.h"

namespace Torvane::Testing {

/// A game fixture with an empty prefab registry, for the configuration factories.
class ConfigFactoryFixture : public GameFixture {
protected:
    void SetUp() override {
        Engine::PrefabRegistry::Clear();
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        Engine::PrefabRegistry::Clear();
    }

    /// Registers a prefab whose root carries a T (inactive when `active` is false).
    template <class T>
    static void RegisterPrefabWith(const std::string& name, bool active = true) {
        Engine::PrefabRegistry::Register(Engine::Prefab(name, [active](Engine::GameObject& root) {
            root.AddComponent<T>();
            if (!active) root.SetActive(false);
        }));
    }
};

}  // namespace Torvane::Testing
