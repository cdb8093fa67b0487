/*
 * Destroys buildings of both races and checks which rubble appears, where it stands, and that it
 * goes to the pool and is taken out again. The fixture registers two prefabs, lists their names in
 * a config and gives that to an EffectsManager. The tests do not call the manager: they destroy a
 * building, step frames, and read the result from the scene and the pool.
 */
#include "projectiles/effects_manager.h"

#include <gtest/gtest.h>

#include "buildings/building_fixture.h"
#include "core/pool.h"
#include "data/destroy_effects_config.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/world.h"
#include "units/aliance_destroy_effect.h"
#include "units/undead_destroy_effect.h"

namespace Torvane {
namespace {

class EffectsManagerTest : public Testing::BuildingFixture {
protected:
    void SetUp() override {
        BuildingFixture::SetUp();
        Engine::PrefabRegistry::Register(Engine::Prefab(
            "Test/KingdomRubble", [](Engine::GameObject& root) { root.AddComponent<AlianceDestroyEffect>(); }));
        Engine::PrefabRegistry::Register(Engine::Prefab(
            "Test/ImmortalsRubble", [](Engine::GameObject& root) { root.AddComponent<UndeadDestroyEffect>(); }));
        // These names must match the registered prefabs.
        rubble.destroyEffects = {"Test/KingdomRubble", "Test/ImmortalsRubble"};
        manager = &Engine::World::CreateGameObject("EffectsManager").AddComponent<EffectsManager>();
        manager->effectsConfig = &rubble;
        // The manager gets one frame in the world before a test destroys a building.
        Step(1);
    }

    template <class T>
    static std::vector<T*> Shown() {
        std::vector<T*> out;
        // The false argument leaves out inactive objects, so pooled rubble is not counted as
        // shown.
        for (T* effect : Engine::World::FindObjectsOfType<T>(false)) out.push_back(effect);
        return out;
    }

    DestroyEffectsConfig rubble;
    EffectsManager* manager = nullptr;
};

TEST_F(EffectsManagerTest, EachRaceGetsItsOwnRubbleForThreeSecondsThenItIsPooled) {
    struct Case {
        Race race;
        bool kingdom;
    };
    for (Case c : {Case{Race::Kingdom, true}, Case{Race::Immortals, false}}) {
        SCOPED_TRACE(static_cast<int>(c.race));
        // The race is set before MakeBuilding, so the building is made with it.
        config.race = c.race;
        Building& building = MakeBuilding(Team::Team2, {4.0f, 0.0f, 2.0f});
        building.Destroy();
        Step(1);
        auto kingdom = Shown<AlianceDestroyEffect>();
        auto immortals = Shown<UndeadDestroyEffect>();
        // In the second round the kingdom rubble of the first still exists, but it is pooled and
        // inactive, so the sum stays 1.
        ASSERT_EQ(kingdom.size() + immortals.size(), 1u);
        BaseDestroyEffect* shown = c.kingdom ? static_cast<BaseDestroyEffect*>(kingdom.at(0)) : immortals.at(0);
        EXPECT_FLOAT_EQ(shown->transform().position().x, 4.0f);
        Step(200, 0.02f);  // 4 s
        EXPECT_TRUE(shown->IsInPool());
        EXPECT_FALSE(shown->gameObject().activeSelf());
    }
}

TEST_F(EffectsManagerTest, APooledRubbleIsUsedAgain) {
    config.race = Race::Kingdom;
    MakeBuilding(Team::Team1).Destroy();
    Step(200, 0.02f);
    ASSERT_EQ(Core::Pool::I().CountOf<AlianceDestroyEffect>(), 1u);
    MakeBuilding(Team::Team1).Destroy();
    Step(1);
    EXPECT_EQ(Core::Pool::I().CountOf<AlianceDestroyEffect>(), 0u);
    EXPECT_EQ(Shown<AlianceDestroyEffect>().size(), 1u);
    // Passing true counts inactive objects too, so a total of 1 shows that no second instance was
    // made.
    EXPECT_EQ(Engine::World::FindObjectsOfType<AlianceDestroyEffect>(true).size(), 1u);
}

}  // namespace
}  // namespace Torvane
