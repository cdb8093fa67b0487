/*
 * Loads the real asset directory and checks that projectile configs build the expected classes
 * with the configured values, and that projectiles taken from the pool a second time are fit for
 * use. A test finds a config, registers a prefab for its template name, and creates the projectile
 * from the config. The pool tests launch at the starting point itself, so the shot lands in the
 * next step, and then ask the same config for another object. A shared Catcher receives the
 * arrival callbacks.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/pool.h"
#include "data/asset_kinds.h"
#include "data/config_factory_fixture.h"
#include "engine/storage/asset_database.h"
#include "engine/core/world.h"
#include "match/game_assets.h"
#include "projectiles/arrow_projectile.h"
#include "units/axe_projectile.h"
#include "projectiles/ballista_arrow_projectile.h"
#include "projectiles/cannon_ball.h"
#include "projectiles/electric_ball.h"
#include "projectiles/fire_ball.h"
#include "projectiles/mage_sphere.h"
#include "projectiles/meteor_projectile.h"
#include "projectiles/normal_splesh.h"
#include "projectiles/projectile_kinds.h"
#include "projectiles/rocket_lvl2.h"
#include "projectiles/rocket_lvl3.h"
#include "support/paths.h"

using namespace Torvane;
using Engine::Vector3;

namespace {

// The lambda runs when an instance is built, so an instance gets its own child mesh and not one
// shared with others. CannonBall and MeteorProjectile need that mesh because the tests below read
// it after a hit and after reuse.
template <class TProjectile>
void RegisterProjectilePrefab(const std::string& name) {
    Engine::PrefabRegistry::Register(Engine::Prefab(name, [](Engine::GameObject& root) {
        auto& projectile = root.AddComponent<TProjectile>();
        // The branch is chosen at compile time, so cannonBall and meteorMesh are named only for
        // the class that has them; a plain if would not compile for the other projectiles.
        if constexpr (std::is_same_v<TProjectile, Projectiles::CannonBall>) {
            Engine::GameObject& mesh = Engine::World::CreateGameObject("Ball");
            mesh.transform().SetParent(&root.transform(), false);
            projectile.cannonBall = &mesh;
        } else if constexpr (std::is_same_v<TProjectile, Projectiles::MeteorProjectile>) {
            Engine::GameObject& mesh = Engine::World::CreateGameObject("Meteor");
            mesh.transform().SetParent(&root.transform(), false);
            projectile.meteorMesh = &mesh;
        }
    }));
}

// A receiver for launches in this file: it counts arrivals and ignores which projectile arrived.
struct Catcher : Engine::Behaviour {
    int arrivals = 0;
    void OnReach(Projectiles::Projectile&) { ++arrivals; }
};

class ProjectileKindsTest : public Testing::ConfigFactoryFixture {
protected:
    void SetUp() override {
        ConfigFactoryFixture::SetUp();
        // Kinds are registered before Load, so the asset files are read with the projectile
        // classes already known.
        RegisterGameAssetKinds(db);
        RegisterProjectileKinds(db);
        ASSERT_TRUE(db.Load(Testing::SourceDir() / "assets")) << db.faults().at(0).ToString();
        catcher = &Engine::World::CreateGameObject("Catcher").AddComponent<Catcher>();
    }

    // The config decides the template name and TProjectile the component, so a config that builds
    // another class shows up as a null pointer or as a differing typeid.
    template <class TProjectile>
    void ExpectCreates(const char* asset) {
        SCOPED_TRACE(asset);
        auto* config = db.Find<ProjectileConfig>(asset);
        ASSERT_NE(config, nullptr);
        RegisterProjectilePrefab<TProjectile>(config->templatePrefab);
        auto* projectile = config->CreateAs<TProjectile>();
        ASSERT_NE(projectile, nullptr);
        EXPECT_EQ(typeid(*projectile), typeid(TProjectile));
        // Nothing here calls Init, so equal values show that creation itself passed the config's
        // numbers to the projectile.
        EXPECT_FLOAT_EQ(projectile->Speed(), config->Speed());
        EXPECT_FLOAT_EQ(projectile->HitDistance(), config->HitDistance());
        EXPECT_FLOAT_EQ(projectile->DestroyDelay(), config->DestroyDelay());
    }

    // Find gives out plain pointers, which the tests use while this database is alive.
    Engine::AssetDatabase db;
    Catcher* catcher = nullptr;
};

}  // namespace

TEST_F(ProjectileKindsTest, EveryShippedProjectileCreatesItsOwnClass) {
    ExpectCreates<Projectiles::ArrowProjectile>("Arrow");
    ExpectCreates<Projectiles::BallistaArrowProjectile>("BallistaArrow");
    ExpectCreates<Projectiles::CannonBall>("CannonBall");
    ExpectCreates<Projectiles::ElectricBall>("ElectricBall");
    ExpectCreates<Projectiles::FireBall>("FireBall");
    ExpectCreates<MageSphere>("MageSphere");
    ExpectCreates<Projectiles::MeteorProjectile>("MeteorProjectile");
    ExpectCreates<NormalSplesh>("NormalSplesh");
    ExpectCreates<Projectiles::Axe1Projectile>("Axe1");
    ExpectCreates<Projectiles::Axe2Projectile>("Axe2");
    ExpectCreates<Projectiles::Axe3Projectile>("Axe3");
    ExpectCreates<RocketLvl1>("Rocket1");
    ExpectCreates<RocketLvl2>("Rocket2");
    ExpectCreates<RocketLvl3>("Rocket3");
}

TEST_F(ProjectileKindsTest, EveryProjectileKindIsBound) {
    for (std::string_view kind : Data::ProjectileConfigKinds()) {
        bool found = false;
        for (const auto& asset : db.assets()) {
            if (asset->assetKind() != kind) continue;
            found = true;
            // An asset of exactly ProjectileConfig would mean that its kind has no class bound to
            // it. Comparing typeid is needed, as a cast to the base would succeed for derived
            // classes as well.
            EXPECT_NE(typeid(*asset), typeid(ProjectileConfig)) << kind;
        }
        // Fails for a kind that no loaded asset uses, which the loop above would pass over in
        // silence.
        EXPECT_TRUE(found) << kind;
    }
}

TEST_F(ProjectileKindsTest, CannonBallTakenAgainFromThePoolShowsItsBall) {
    auto* config = db.Find<ProjectileConfig>("CannonBall");
    ASSERT_NE(config, nullptr);
    RegisterProjectilePrefab<Projectiles::CannonBall>(config->templatePrefab);
    struct Case {
        const char* name;
        bool putAwayEarly;  // deactivated while its hit effects still play
    };
    // The ball taken again in the first pass is not given back, so the second pass works on a new
    // object and does not depend on the first.
    for (const Case& c : {Case{"after its removal", false}, Case{"put away early", true}}) {
        SCOPED_TRACE(c.name);
        auto* ball = config->CreateAs<Projectiles::CannonBall>();
        ASSERT_NE(ball, nullptr);
        ball->Launch(Vector3(0, 0, 0), Team::Team1, Vector3(0, 0, 0), {catcher, &Catcher::OnReach});
        Step();
        // The hit hides the mesh while the root can stay active for its hit effects, so the mesh
        // state has to be restored separately on reuse.
        EXPECT_FALSE(ball->cannonBall->activeSelf());
        // Switching the root off from outside must bring the ball back to the pool just as waiting
        // does. The wait is the delay in frames at 60 a second plus 5 spare: 1 s would give 65.
        if (c.putAwayEarly)
            ball->gameObject().SetActive(false);
        else
            Step(static_cast<int>(config->DestroyDelay() * 60) + 5);
        ASSERT_FALSE(ball->gameObject().activeSelf());
        auto* again = config->CreateAs<Projectiles::CannonBall>();
        // The same pointer proves that the ball came from the pool; a new one would have a visible
        // mesh anyway and prove nothing.
        EXPECT_EQ(again, ball);
        EXPECT_TRUE(again->cannonBall->activeSelf());
    }
}

TEST_F(ProjectileKindsTest, MeteorTakenAgainHasItsMeshBackInPlace) {
    auto* config = db.Find<ProjectileConfig>("MeteorProjectile");
    ASSERT_NE(config, nullptr);
    RegisterProjectilePrefab<Projectiles::MeteorProjectile>(config->templatePrefab);
    auto* meteor = config->CreateAs<Projectiles::MeteorProjectile>();
    ASSERT_NE(meteor, nullptr);
    // The mesh is moved away before the launch, so the final comparison with zero fails if reuse
    // leaves the position alone.
    meteor->meteorMesh->transform().SetLocalPosition(Vector3(0, 3, 0));
    meteor->Launch(Vector3(0, 0, 0), Team::Team1, Vector3(0, 0, 0), {catcher, &Catcher::OnReach});
    Step();
    EXPECT_FALSE(meteor->meteorMesh->activeSelf());
    // Destroy returns the meteor at once, without waiting for its delay.
    meteor->Destroy();
    auto* again = config->CreateAs<Projectiles::MeteorProjectile>();
    ASSERT_EQ(again, meteor);
    EXPECT_TRUE(again->meteorMesh->activeSelf());
    EXPECT_EQ(again->meteorMesh->transform().localPosition(), Vector3::zero());
}

TEST_F(ProjectileKindsTest, ProjectilesLandingInTheSameFrameAreDistinctPoolEntries) {
    auto* config = db.Find<ProjectileConfig>("Arrow");
    ASSERT_NE(config, nullptr);
    RegisterProjectilePrefab<Projectiles::ArrowProjectile>(config->templatePrefab);
    auto* a = config->CreateAs<Projectiles::ArrowProjectile>();
    auto* b = config->CreateAs<Projectiles::ArrowProjectile>();
    ASSERT_NE(a, b);
    a->Launch(Vector3(0, 0, 0), Team::Team1, Vector3(0, 0, 0), {catcher, &Catcher::OnReach});
    // The two arrows start at different points, each on its own target, so both land in the one
    // step below.
    b->Launch(Vector3(1, 0, 0), Team::Team1, Vector3(1, 0, 0), {catcher, &Catcher::OnReach});
    Step();
    EXPECT_EQ(catcher->arrivals, 2);
    // The arrows are in the pool right after the landing frame, without the DestroyDelay wait used
    // for the cannon ball.
    EXPECT_EQ(Core::Pool::I().CountOf<Projectiles::ArrowProjectile>(), 2u);
    auto* first = config->CreateAs<Projectiles::ArrowProjectile>();
    auto* second = config->CreateAs<Projectiles::ArrowProjectile>();
    auto* third = config->CreateAs<Projectiles::ArrowProjectile>();
    EXPECT_EQ(first, a);
    // If a had been stored twice, it would be handed out twice and second would equal a. The third
    // request finds no pooled arrow left and must give a new one.
    EXPECT_EQ(second, b);
    EXPECT_NE(third, a);
    EXPECT_NE(third, b);
}
