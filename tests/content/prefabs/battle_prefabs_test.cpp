/*
 * Makes an object from each shipped unit, projectile and effect configuration through its Create
 * call and checks that the result has the right class and that its parts are filled in. The shared
 * fixture loads the asset folder, empties the prefab registry and registers the battle templates
 * before each test, so the templates are in place when Create runs. Two tests look at the assets
 * themselves: one runs the asset checker over them, the other instantiates the destroy effects by
 * their position in the list.
 */
#include "content/prefabs/battle_prefabs.h"

#include <string>

#include <gtest/gtest.h>

#include "battle_prefabs_fixture.h"
#include "content/prefabs/effect_prefabs.h"
#include "data/asset_check.h"
#include "data/base_unit_config.h"
#include "data/destroy_effects_config.h"
#include "data/effect_config.h"
#include "data/i_configurable_unit.h"
#include "data/projectile_config.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/animation/particle_system.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/world.h"
#include "match/game_assets.h"
#include "units/aliance_destroy_effect.h"
#include "units/axe_projectile.h"
#include "projectiles/cannon_ball.h"
#include "projectiles/effect_kinds.h"
#include "projectiles/meteor_projectile.h"
#include "units/projectile.h"
#include "projectiles/projectile_kinds.h"
#include "units/undead_destroy_effect.h"
#include "units/visual_effect.h"
#include "units/unit.h"
#include "units/unit_kinds.h"

namespace Torvane::Content {
namespace {

using Engine::GameObject;

using BattlePrefabsTest = Testing::BattlePrefabsFixture;

TEST_F(BattlePrefabsTest, TheShippedAssetsNameOnlyRegisteredUnitProjectileAndEffectPrefabs) {
    Data::AssetCheckOptions options;
    options.assetsRoot = Testing::SourceDir() / "assets";
    options.registerKinds = RegisterGameAssetKinds;
    options.checkPrefabs = true;
    Data::AssetCheckResult result = Data::CheckAssets(options);
    // Each fault becomes a failure of its own that doesn't end the test, so one run lists them
    // all.
    for (const auto& fault : result.faults) ADD_FAILURE() << fault.ToString();
}

TEST_F(BattlePrefabsTest, EveryUnitFactoryMakesAnInitialisedUnitFromItsTemplate) {
    // Capture starts before the first Create, so errors logged while the units are made count as
    // well as those from the steps further down.
    Engine::LogCapture log;
    for (Config::BaseUnitConfig* config : GameAssets::I().All<Config::BaseUnitConfig>()) {
        SCOPED_TRACE(config->assetName());
        // Each stat its kind needs, at 1 (chances at 0 keep the rolls out of the way).
        config->stats.clear();
        for (Data::StatType stat : Data::RequiredStats(config->unitKind)) config->stats.push_back(Stat(1.0f, stat));
        Config::IConfigurableUnit* created = config->Create(Team::Team2);
        // Create returns the configurable interface, so the cast is what shows that the template
        // carries a Unit. A failed cast ends the whole test, and the trace names the configuration
        // it stopped at.
        auto* unit = dynamic_cast<Unit*>(created);
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(unit->Alive());
        EXPECT_EQ(unit->Team(), Team::Team2);
        // The object's layer number is the enum value of the team, a second record of the side
        // that has to agree with Team().
        EXPECT_EQ(unit->gameObject().layer(), static_cast<int>(Team::Team2));
        // Compared by address: the unit has to hold the very asset whose stats were replaced
        // above, not an equal copy.
        EXPECT_EQ(unit->Config(), config);
    }
    Step(30);  // half a second of battle without a navmesh or enemies: nothing may fall over
    // No match runs here, so the controllers and splash skills miss the unit registry;
    // anything else the templates leave unset would show up as an error.
    for (const std::string& error : log.Errors())
        if (error.find("no UnitManager") == std::string::npos) ADD_FAILURE() << error;
}

TEST_F(BattlePrefabsTest, EveryProjectileFactoryMakesItsProjectileWithItsEffects) {
    for (ProjectileConfig* config : GameAssets::I().All<ProjectileConfig>()) {
        SCOPED_TRACE(config->assetName());
        auto* projectile = dynamic_cast<Projectiles::Projectile*>(config->Create());
        ASSERT_NE(projectile, nullptr);
        EXPECT_FLOAT_EQ(projectile->Speed(), config->speed);
        if (auto* axe = dynamic_cast<Projectiles::AxeProjectile*>(projectile)) {
            // Axes carry fixed numbers of effects, five of each sort, while for the other
            // projectiles one of each is enough.
            EXPECT_EQ(axe->runEffects.size(), 5u);
            EXPECT_EQ(axe->hitEffects.size(), 5u);
            EXPECT_NE(axe->axeView, nullptr);
        } else {
            EXPECT_FALSE(projectile->runEffects.empty());
            EXPECT_FALSE(projectile->hitEffects.empty());
        }
        if (auto* ball = dynamic_cast<Projectiles::CannonBall*>(projectile)) {
            EXPECT_NE(ball->cannonBall, nullptr);
        }
        if (auto* meteor = dynamic_cast<Projectiles::MeteorProjectile*>(projectile)) {
            EXPECT_NE(meteor->meteorMesh, nullptr);
        }
        // Effects wait on children of their own, so starting one shows just it.
        for (auto* effect : projectile->runEffects) {
            ASSERT_NE(effect, nullptr);
            // If an effect sat on the projectile's own object, switching it off would switch off
            // the projectile too. So it needs a separate object, and that object has to start
            // inactive.
            EXPECT_NE(&effect->gameObject(), &projectile->gameObject());
            EXPECT_FALSE(effect->gameObject().activeSelf());
        }
    }
}

TEST_F(BattlePrefabsTest, EveryEffectFactoryMakesItsEffectWithParticles) {
    for (EffectConfig* config : GameAssets::I().All<EffectConfig>()) {
        SCOPED_TRACE(config->assetName());
        auto* effect = dynamic_cast<VisualEffect*>(config->Create());
        ASSERT_NE(effect, nullptr);
        EXPECT_NE(effect->particleSystem, nullptr);
        // Matching the configuration's number ties the effect to the asset that made it, not just
        // to a template of the right class.
        EXPECT_FLOAT_EQ(effect->Duration(), config->duration);
    }
}

TEST_F(BattlePrefabsTest, DestroyEffectsFollowTheRaceOrderOfTheirList) {
    const auto* list = GameAssets::I().Find<DestroyEffectsConfig>("DestroyEffects");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->destroyEffects.size(), 2u);
    // The position in the list stands for the race: 0 is Kingdom, 1 is Immortals. Swapping the two
    // entries in the asset would pass the size check but fail here and at the component checks
    // below.
    EXPECT_EQ(list->destroyEffects[0], EffectPrefabs::DestroyPrefabName("Kingdom"));
    GameObject& kingdom = Engine::World::Instantiate(*Engine::PrefabRegistry::Find(list->destroyEffects[0]));
    GameObject& immortals = Engine::World::Instantiate(*Engine::PrefabRegistry::Find(list->destroyEffects[1]));
    EXPECT_NE(kingdom.GetComponent<AlianceDestroyEffect>(), nullptr);
    EXPECT_NE(immortals.GetComponent<UndeadDestroyEffect>(), nullptr);
    EXPECT_FALSE(kingdom.GetComponentsInChildren<Engine::ParticleSystem>().empty());
}

}  // namespace
}  // namespace Torvane::Content
