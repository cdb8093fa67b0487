/*
 * Checks how projectile and effect configurations turn registered prefabs into objects, and which
 * configuration an object keeps when it comes back from the pool. Small test components record
 * what their Init receives, so a test can tell a fresh set-up from a skipped one. The projectile
 * tests set SetUp::NewOnly, where the first configuration stays, against SetUp::Always, where the
 * reusing one takes over. A prefab has to be registered under the name the configuration carries
 * before anything can be created from it.
 */
#include <gtest/gtest.h>

#include "core/pool.h"
#include "data/config_factory_fixture.h"
#include "data/effect_config.h"
#include "data/projectile_config.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"

using namespace Torvane;

namespace {

struct TestProjectile : Engine::Behaviour, IConfigurableProjectile {
    float speed = 0, hitDistance = 0, destroyDelay = 0;
    // Counts the Init calls, which tells a reused object that was left alone (1) from one that was
    // set up again (2).
    int inits = 0;
    void Init(const ProjectileConfig& config) override {
        speed = config.Speed();
        hitDistance = config.HitDistance();
        destroyDelay = config.DestroyDelay();
        ++inits;
    }
};
struct TestArrow : TestProjectile {};
struct TestCannonBall : TestProjectile {};
struct TestRocket1 : TestProjectile {};
struct TestRocket2 : TestProjectile {};

using ArrowConfig = ProjectileConfigOf<TestArrow, SetUp::NewOnly>;
using CannonBallConfig = ProjectileConfigOf<TestCannonBall, SetUp::Always>;
// The two levels name different component classes but are given the same prefab path below, so
// only the class can tell them apart.
class RocketConfigLvl1 : public ProjectileConfigOf<TestRocket1, SetUp::NewOnly> {};
class RocketConfigLvl2 : public ProjectileConfigOf<TestRocket2, SetUp::NewOnly> {};

// The hit distance follows from the speed, so both values show which configuration was applied:
// speed 30 gives 30 / 10 = 3, speed 10 gives 1.
template <class TConfig>
TConfig MakeConfig(float speed, const char* prefab) {
    TConfig config;
    config.speed = speed;
    config.hitDistance = speed / 10;
    config.destroyDelay = 2;
    config.templatePrefab = prefab;
    return config;
}

// Deactivates the object before it goes into the pool, so that finding it active later proves that
// the next creation switched it on. The pointer is returned for comparing identity with the object
// created next.
template <class T>
T* Recycle(T* object) {
    object->gameObject().SetActive(false);
    Core::Pool::I().Put(object);
    return object;
}

}  // namespace

using ProjectileFactoryTest = Testing::ConfigFactoryFixture;

// The second creation returns the same object with speed 10, not 30, and a count of 1, so Init did
// not run again. Reuse still activates it, even under NewOnly.
TEST_F(ProjectileFactoryTest, ReusedArrowKeepsTheSpeedOfTheConfigurationThatMadeIt) {
    RegisterPrefabWith<TestArrow>("Projectile/Arrow");
    auto slow = MakeConfig<ArrowConfig>(10, "Projectile/Arrow");
    auto fast = MakeConfig<ArrowConfig>(30, "Projectile/Arrow");
    auto* arrow = Recycle(slow.CreateAs<TestArrow>());
    auto* again = fast.CreateAs<TestArrow>();
    EXPECT_EQ(again, arrow);
    EXPECT_FLOAT_EQ(again->speed, 10);
    EXPECT_EQ(again->inits, 1);
    EXPECT_TRUE(again->gameObject().activeSelf());
}

// Here the reusing configuration runs Init a second time: the speed goes from 10 to 30, the hit
// distance from 1 to 3 and the count from 1 to 2.
TEST_F(ProjectileFactoryTest, ReusedCannonBallTakesTheSpeedOfTheConfigurationThatReusesIt) {
    RegisterPrefabWith<TestCannonBall>("Projectile/CannonBall");
    auto slow = MakeConfig<CannonBallConfig>(10, "Projectile/CannonBall");
    auto fast = MakeConfig<CannonBallConfig>(30, "Projectile/CannonBall");
    auto* ball = Recycle(slow.CreateAs<TestCannonBall>());
    auto* again = fast.CreateAs<TestCannonBall>();
    EXPECT_EQ(again, ball);
    EXPECT_FLOAT_EQ(again->speed, 30);
    EXPECT_FLOAT_EQ(again->hitDistance, 3);
    EXPECT_EQ(again->inits, 2);
    EXPECT_TRUE(again->gameObject().activeSelf());
}

// Both prefabs are registered as inactive. Under NewOnly the new object keeps that state although
// Init has run, as its speed of 10 shows; under Always it ends up active.
TEST_F(ProjectileFactoryTest, OnlyAlwaysActivatesANewObjectFromAnInactiveTemplate) {
    RegisterPrefabWith<TestArrow>("Projectile/Arrow", false);
    RegisterPrefabWith<TestCannonBall>("Projectile/CannonBall", false);
    auto arrow = MakeConfig<ArrowConfig>(10, "Projectile/Arrow").CreateAs<TestArrow>();
    auto ball = MakeConfig<CannonBallConfig>(10, "Projectile/CannonBall").CreateAs<TestCannonBall>();
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(ball, nullptr);
    EXPECT_FALSE(arrow->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(arrow->speed, 10);
    EXPECT_TRUE(ball->gameObject().activeSelf());
}

// The prefab carries only TestRocket1, so the level 2 configuration, which needs TestRocket2, gets
// null and an error naming its kind, its asset name and the prefab. The same prefab then serves
// level 1, so the failure lies in the pairing and not in the prefab.
TEST_F(ProjectileFactoryTest, GenericFamilyRequiresTheNamedClassFromTheSharedTemplate) {
    RegisterPrefabWith<TestRocket1>("Projectile/Rocket");
    auto level2 = MakeConfig<RocketConfigLvl2>(10, "Projectile/Rocket");
    level2.SetAssetIdentity("Rocket2", "RocketConfigLvl2");
    // The capture has to exist before Create is called, because the error is logged during that
    // call.
    Engine::LogCapture log;
    EXPECT_EQ(level2.Create(), nullptr);
    EXPECT_TRUE(log.HasError("RocketConfigLvl2 \"Rocket2\": template prefab \"Projectile/Rocket\" makes no"));
    // The rejected object must have left the world once a step has passed, so a failed creation
    // leaves no stray rocket behind.
    Step();
    EXPECT_TRUE(Engine::World::FindObjectsOfType<TestRocket1>(true).empty());
    auto level1 = MakeConfig<RocketConfigLvl1>(10, "Projectile/Rocket");
    EXPECT_NE(level1.CreateAs<TestRocket1>(), nullptr);
}

// A plain ProjectileConfig names no component class, so Create returns null. The error quotes the
// kind, which is the second argument of SetAssetIdentity, and not the asset name.
TEST_F(ProjectileFactoryTest, UnboundKindCreatesNothing) {
    ProjectileConfig config;
    config.SetAssetIdentity("Arrow", "ArrowConfig");
    Engine::LogCapture log;
    EXPECT_EQ(config.Create(), nullptr);
    EXPECT_TRUE(log.HasError("no projectile class is bound to kind \"ArrowConfig\""));
}

namespace {

// Keeps the address of the configuration besides its duration, because the address shows which of
// two otherwise equal configurations ran Init. The pointer is borrowed, so the configuration must
// outlive its use here.
struct TestEffect : Engine::Behaviour, IConfigurableEffect {
    const EffectConfig* config = nullptr;
    float duration = 0;
    void Init(const EffectConfig& c) override {
        config = &c;
        duration = c.Duration();
    }
};
struct TestVampirism : TestEffect {};
struct TestHammer1 : TestEffect {};

class VampirismConfig : public TemplatedEffectConfigOf<TestVampirism> {};
class HammerConfig : public EffectConfigOf<TestHammer1> {};

}  // namespace

// Covers both sources of a template: an effect with its own templatePrefab, and one that has only
// baseTemplate. The last part repeats the pool check for effects, which keep their first set-up as
// the NewOnly projectiles do.
TEST_F(ProjectileFactoryTest, EffectsCreateFromTheirOwnTemplateOrTheBaseOneAndKeepTheirFirstSetUp) {
    RegisterPrefabWith<TestVampirism>("Effect/Vampirism");
    RegisterPrefabWith<TestHammer1>("Effect/Hammer1");
    VampirismConfig vampirism;
    vampirism.duration = 1.5f;
    vampirism.baseTemplate = "Effect/Hammer1";  // not used by an effect with its own template
    vampirism.templatePrefab = "Effect/Vampirism";
    HammerConfig hammer;
    hammer.duration = 0.5f;
    hammer.baseTemplate = "Effect/Hammer1";

    auto* effect = vampirism.CreateAs<TestVampirism>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->config, &vampirism);
    EXPECT_FLOAT_EQ(effect->duration, 1.5f);
    auto* hit = hammer.CreateAs<TestHammer1>();
    ASSERT_NE(hit, nullptr);
    EXPECT_FLOAT_EQ(hit->duration, 0.5f);

    // The copy has the same template but another address and a duration of 9. After the reuse the
    // effect still points to the first configuration, which shows that Init was not called for the
    // copy.
    VampirismConfig longer = vampirism;
    longer.duration = 9;
    Recycle(effect);
    auto* reused = longer.CreateAs<TestVampirism>();
    EXPECT_EQ(reused, effect);
    EXPECT_EQ(reused->config, &vampirism);  // new only: the first configuration stays
    EXPECT_TRUE(reused->gameObject().activeSelf());
}
