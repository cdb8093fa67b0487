/*
 * Flies projectiles through launch, movement, arrival and return to the pool, frame by frame.
 * Launch takes a start, a team, a fixed point or an object to follow, and a callback; Step then
 * moves the projectile until it is within hit distance, where the callback runs and the type
 * decides what becomes of it. PlainProjectile shows the base flight, while the arrow, bolt, fire
 * ball and sphere show their own endings. The fixture's launcher counts arrivals, so a repeated or
 * missing callback shows up as a wrong count.
 */
#include <gtest/gtest.h>

#include "core/pool.h"
#include "engine/core/debug.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "projectiles/arrow_projectile.h"
#include "projectiles/ballista_arrow_projectile.h"
#include "projectiles/fire_ball.h"
#include "projectiles/mage_sphere.h"
#include "projectiles/projectile_fixture.h"

using namespace Torvane;
using Engine::Vector3;
using Projectiles::ArrowProjectile;
using Projectiles::BallistaArrowProjectile;
using Projectiles::FireBall;
using Projectiles::Projectile;

namespace {
// A projectile whose arrival does only the base work, to watch the flight itself.
struct PlainProjectile : Projectile {};
}  // namespace

using ProjectileTest = Testing::ProjectileFixture;

TEST_F(ProjectileTest, LaunchedWithinHitDistanceArrivesInItsFirstFrameAndCallsBackOnce) {
    auto& projectile = MakeProjectile<PlainProjectile>(1, 1, 10, 0.5f);
    projectile.Launch(Vector3(0, 0, 0), Team::Team2, Vector3(0.3f, 0, 0), launcher->Callback());
    EXPECT_TRUE(projectile.IsMoving());
    EXPECT_EQ(projectile.OwnerTeam(), Team::Team2);
    Step();
    EXPECT_FALSE(projectile.IsMoving());
    EXPECT_EQ(launcher->arrivals, 1);
    EXPECT_EQ(launcher->last, &projectile);
    Step(30);
    EXPECT_EQ(launcher->arrivals, 1);
}

TEST_F(ProjectileTest, FliesAtItsSpeedToAFixedPointAndArrivesOnce) {
    auto& projectile = MakeProjectile<PlainProjectile>(1, 1, 6, 0.1f);
    projectile.Launch(Vector3(0, 0, 0), Team::Team1, Vector3(3, 0, 0), launcher->Callback());
    Step(10, 1.0f / 60);  // 10 frames of 1/60 s at 6 u/s: 1 unit
    EXPECT_NEAR(projectile.transform().position().x, 1.0f, 1e-4f);
    EXPECT_EQ(launcher->arrivals, 0);
    // At 0.1 units a frame the 3 units take about 30 frames, so 60 more cover the arrival and
    // leave time for an unwanted second callback to show.
    Step(60);
    EXPECT_EQ(launcher->arrivals, 1);
    // Never past the destination.
    EXPECT_NEAR(projectile.transform().position().x, 3.0f, 1e-4f);
}

TEST_F(ProjectileTest, RunEffectsPlayInFlightAndHitEffectsOnArrival) {
    auto& projectile = MakeProjectile<PlainProjectile>(2, 2, 60, 0.5f);
    Engine::GameObject& target = MakeTarget(Vector3(5, 0, 0));
    projectile.Launch(Vector3(0, 0, 0), Team::Team1, target, launcher->Callback());
    for (auto* run : projectile.runEffects) EXPECT_TRUE(Shown(run));
    for (auto* hit : projectile.hitEffects) EXPECT_FALSE(hit->gameObject().activeSelf());
    Step(20);
    ASSERT_EQ(launcher->arrivals, 1);
    for (auto* run : projectile.runEffects) EXPECT_FALSE(run->gameObject().activeSelf());
    for (auto* hit : projectile.hitEffects) EXPECT_TRUE(Shown(hit));
    // The base arrival leaves the projectile in the followed object.
    EXPECT_EQ(projectile.transform().parent(), &target.transform());
}

TEST_F(ProjectileTest, FollowsAMovingObject) {
    auto& projectile = MakeProjectile<PlainProjectile>(0, 0, 30, 0.2f);
    Engine::GameObject& target = MakeTarget(Vector3(10, 0, 0));
    projectile.Launch(Vector3(0, 0, 0), Team::Team1, target, launcher->Callback());
    Step(5);
    // After 5 frames of 0.5 units the projectile is at x = 2.5, about 10.3 from the new place;
    // that takes some 21 frames, well inside the 120 stepped next.
    target.transform().SetPosition(Vector3(0, 0, 10));
    Step(120);
    ASSERT_EQ(launcher->arrivals, 1);
    EXPECT_LT(Vector3::Distance(projectile.transform().position(), Vector3(0, 0, 10)), 0.21f);
}

TEST_F(ProjectileTest, FollowedObjectThatIsPutAwayLeavesItsLastPositionAsTheDestination) {
    struct Case {
        const char* name;
        bool destroy;  // else deactivated, as a pooled unit is
    };
    for (const Case& c : {Case{"pooled", false}, Case{"destroyed", true}}) {
        SCOPED_TRACE(c.name);
        launcher->arrivals = 0;
        auto& projectile = MakeProjectile<PlainProjectile>(0, 0, 6, 0.1f);
        Engine::GameObject& target = MakeTarget(Vector3(3, 0, 0));
        projectile.Launch(Vector3(0, 0, 0), Team::Team1, target, launcher->Callback());
        Step(10);
        target.transform().SetPosition(Vector3(2, 0, 0));
        // Gives the projectile a frame to see the target at x = 2. The final check expects about
        // 2, not the 3 it was launched at, with 0.11 as the hit distance of 0.1 plus a margin.
        Step();
        if (c.destroy) {
            Engine::World::DestroyImmediate(&target);
        } else {
            target.SetActive(false);
        }
        Step();
        EXPECT_EQ(projectile.Target(), nullptr);
        // After DestroyImmediate the target reference no longer refers to an object, so only the
        // deactivated one may be touched again.
        if (!c.destroy) {
            // The unit comes back elsewhere as someone else's: the projectile does not follow.
            target.transform().SetPosition(Vector3(-20, 0, 0));
            target.SetActive(true);
        }
        Step(60);
        EXPECT_EQ(launcher->arrivals, 1);
        EXPECT_NEAR(projectile.transform().position().x, 2.0f, 0.11f);
        EXPECT_EQ(projectile.transform().parent(), nullptr);
    }
}

TEST_F(ProjectileTest, PausedProjectileStaysAndResumesAfterUnPause) {
    auto& projectile = MakeProjectile<PlainProjectile>(0, 0, 6, 0.1f);
    // 0.05 is already within the hit distance of 0.1, so a single unpaused frame would be enough
    // to arrive; 30 paused frames without a callback show that Pause holds it.
    projectile.Launch(Vector3(0, 0, 0), Team::Team1, Vector3(0.05f, 0, 0), launcher->Callback());
    projectile.Pause();
    Step(30);
    EXPECT_EQ(launcher->arrivals, 0);
    EXPECT_FLOAT_EQ(projectile.transform().position().x, 0.0f);
    EXPECT_TRUE(projectile.IsMoving());
    projectile.UnPause();
    Step();
    EXPECT_EQ(launcher->arrivals, 1);
}

TEST_F(ProjectileTest, ArrowVanishesIntoThePoolOnArrival) {
    auto& arrow = MakeProjectile<ArrowProjectile>();
    arrow.Launch(Vector3(4, 0, 0), Team::Team1, MakeTarget(Vector3(4, 0, 0)), launcher->Callback());
    Step();
    EXPECT_EQ(launcher->arrivals, 1);
    EXPECT_FALSE(arrow.gameObject().activeSelf());
    EXPECT_EQ(arrow.transform().position(), Vector3::zero());
    for (auto* hit : arrow.hitEffects) EXPECT_FALSE(hit->gameObject().activeSelf());
    // The first Get hands the arrow out and the second finds nothing, so it was stored exactly
    // once.
    EXPECT_EQ(Core::Pool::I().Get<ArrowProjectile>(), &arrow);
    EXPECT_EQ(Core::Pool::I().Get<ArrowProjectile>(), nullptr);
}

TEST_F(ProjectileTest, BallistaBoltStaysInItsTargetForTheDestroyDelay) {
    auto& bolt = MakeProjectile<BallistaArrowProjectile>(1, 1, 10, 0.5f, 2.0f);
    Engine::GameObject& target = MakeTarget(Vector3(0, 0, 0));
    bolt.Launch(Vector3(0, 0, 0), Team::Team1, target, launcher->Callback());
    Step();
    ASSERT_EQ(launcher->arrivals, 1);
    Step(60);  // 1 s of the 2
    EXPECT_TRUE(bolt.gameObject().activeInHierarchy());
    EXPECT_EQ(bolt.transform().parent(), &target.transform());
    target.transform().SetPosition(Vector3(1, 0, 0));
    EXPECT_EQ(bolt.transform().position(), Vector3(1, 0, 0));
    // With the 60 frames before, 130 frames or about 2.17 s have passed since arrival, just over
    // the 2 s delay.
    Step(70);
    EXPECT_FALSE(bolt.gameObject().activeSelf());
    EXPECT_EQ(Core::Pool::I().CountOf<BallistaArrowProjectile>(), 1u);
}

TEST_F(ProjectileTest, DelayedRemovalDetachesAndRunsOnScaledTimeWhilePaused) {
    auto& ball = MakeProjectile<FireBall>(1, 1, 10, 0.5f, 0.5f);
    Engine::GameObject& target = MakeTarget(Vector3(0, 0, 0));
    ball.Launch(Vector3(0, 0, 0), Team::Team1, target, launcher->Callback());
    Step();
    ASSERT_EQ(launcher->arrivals, 1);
    // Pausing after arrival does not hold up the removal: the 0.5 s delay is 30 frames, and the
    // ball is gone after 40 paused ones.
    ball.Pause();
    Step(40);
    EXPECT_FALSE(ball.gameObject().activeSelf());
    EXPECT_EQ(ball.transform().parent(), nullptr);
    EXPECT_EQ(Core::Pool::I().CountOf<FireBall>(), 1u);
}

TEST_F(ProjectileTest, MageSphereStartsItsRemovalOnlyWhenActive) {
    auto& sphere = MakeProjectile<MageSphere>(1, 1, 10, 0.5f, 0.5f);
    sphere.Launch(Vector3(0, 0, 0), Team::Team1, Vector3(0, 0, 0), launcher->Callback());
    Step(40);
    EXPECT_EQ(launcher->arrivals, 1);
    EXPECT_FALSE(sphere.gameObject().activeSelf());
    EXPECT_EQ(Core::Pool::I().CountOf<MageSphere>(), 1u);
}

TEST_F(ProjectileTest, DeactivationPutsItIntoThePoolOnlyOnce) {
    auto& arrow = MakeProjectile<ArrowProjectile>();
    arrow.Launch(Vector3(0, 0, 0), Team::Team1, Vector3(9, 0, 0), launcher->Callback());
    Step();
    // Three ways of putting the arrow away in a row must leave a single pool entry; a duplicate
    // would let two users take the same arrow.
    arrow.Destroy();
    arrow.PutInPool();
    arrow.gameObject().SetActive(false);
    EXPECT_EQ(Core::Pool::I().CountOf<ArrowProjectile>(), 1u);
    // Deactivated mid-flight: it never arrives.
    Step(120);
    EXPECT_EQ(launcher->arrivals, 0);
    EXPECT_EQ(Core::Pool::I().Get<ArrowProjectile>(), &arrow);
    // Taking it out and activating it makes it eligible for the pool again, so the next
    // deactivation stores it once more.
    arrow.gameObject().SetActive(true);
    arrow.gameObject().SetActive(false);
    EXPECT_EQ(Core::Pool::I().CountOf<ArrowProjectile>(), 1u);
}

TEST_F(ProjectileTest, BoltInAUnitThatIsPooledWaitsInThePoolAndLeavesTheUnitOnReuse) {
    auto& bolt = MakeProjectile<BallistaArrowProjectile>(1, 1, 10, 0.5f, 5.0f);
    Engine::GameObject& unit = MakeTarget(Vector3(0, 0, 0));
    bolt.Launch(Vector3(0, 0, 0), Team::Team1, unit, launcher->Callback());
    Step();
    ASSERT_EQ(bolt.transform().parent(), &unit.transform());
    // The bolt is a child of the unit and goes inactive with it, which pools it long before its
    // own delay of 5 s is over.
    unit.SetActive(false);  // the unit dies and goes to its pool
    EXPECT_EQ(Core::Pool::I().CountOf<BallistaArrowProjectile>(), 1u);
    unit.SetActive(true);  // and comes back: the bolt does not come with it
    EXPECT_FALSE(bolt.gameObject().activeInHierarchy());
    unit.SetActive(false);
    EXPECT_EQ(Core::Pool::I().CountOf<BallistaArrowProjectile>(), 1u);

    // Taken while the unit is still away: the launch takes it out of the unit.
    auto* reused = Core::Pool::I().Get<BallistaArrowProjectile>();
    ASSERT_EQ(reused, &bolt);
    // With an inactive unit as parent this cannot make the bolt active in the hierarchy, so it is
    // Launch that has to detach it.
    reused->gameObject().SetActive(true);  // as the factory does
    bolt.Launch(Vector3(0, 0, 0), Team::Team1, Vector3(0, 0, 0), launcher->Callback());
    EXPECT_EQ(bolt.transform().parent(), nullptr);
    EXPECT_TRUE(bolt.gameObject().activeInHierarchy());
    Step();
    EXPECT_EQ(launcher->arrivals, 2);
}

TEST_F(ProjectileTest, BoltPutAwayWithItsUnitLeavesTheUnitWhenTakenAgain) {
    auto& bolt = MakeProjectile<BallistaArrowProjectile>(1, 1, 10, 0.5f, 5.0f);
    Engine::GameObject& unit = MakeTarget(Vector3(0, 0, 0));
    bolt.Launch(Vector3(0, 0, 0), Team::Team1, unit, launcher->Callback());
    Step();
    unit.SetActive(false);
    unit.SetActive(true);
    auto* reused = Core::Pool::I().Get<BallistaArrowProjectile>();
    ASSERT_EQ(reused, &bolt);
    // The unit is active here, so activating the bolt is enough to detach it; no Launch follows in
    // this test.
    reused->gameObject().SetActive(true);
    EXPECT_EQ(bolt.transform().parent(), nullptr);
    EXPECT_TRUE(bolt.gameObject().activeInHierarchy());
}

TEST_F(ProjectileTest, LaunchWithoutCallbackIsRefused) {
    auto& arrow = MakeProjectile<ArrowProjectile>();
    EXPECT_THROW(arrow.Launch(Vector3(), Team::Team1, Vector3(1, 0, 0), Projectile::ReachCallback()),
                 std::invalid_argument);
}

TEST_F(ProjectileTest, CallbackIsSkippedWhenTheLauncherIsGone) {
    auto& arrow = MakeProjectile<ArrowProjectile>();
    arrow.Launch(Vector3(0, 0, 0), Team::Team1, Vector3(0, 0, 0), launcher->Callback());
    // The arrow already stands at its destination, so it arrives in the next frame, after its
    // launcher was destroyed. Arrival must still put it away, without calling into the dead
    // launcher.
    Engine::World::DestroyImmediate(&launcher->gameObject());
    Step();
    EXPECT_FALSE(arrow.gameObject().activeSelf());
}

TEST_F(ProjectileTest, CallbackMayLaunchTheSameProjectileAgain) {
    struct Relauncher : Engine::Behaviour {
        int arrivals = 0;
        void OnReach(Projectile& projectile) {
            // Launches again only on the first arrival; otherwise the flights would go on without
            // end.
            if (++arrivals == 1)
                projectile.Launch(Vector3(0, 0, 0), Team::Team1, Vector3(1, 0, 0), {this, &Relauncher::OnReach});
        }
    };
    auto& relauncher = Engine::World::CreateGameObject("Relauncher").AddComponent<Relauncher>();
    auto& projectile = MakeProjectile<PlainProjectile>(0, 0, 10, 0.1f);
    projectile.Launch(Vector3(0, 0, 0), Team::Team1, Vector3(0, 0, 0), {&relauncher, &Relauncher::OnReach});
    Step();
    // The arrival code must leave the state set by the nested Launch alone; clearing it after the
    // callback would stop the second flight.
    EXPECT_TRUE(projectile.IsMoving());
    Step(30);
    EXPECT_EQ(relauncher.arrivals, 2);
}

TEST_F(ProjectileTest, EngineResetWithFlyingAndPooledProjectilesLeavesNothingBehind) {
    auto& flying = MakeProjectile<ArrowProjectile>();
    flying.Launch(Vector3(0, 0, 0), Team::Team1, MakeTarget(Vector3(9, 0, 0)), launcher->Callback());
    auto& pooled = MakeProjectile<ArrowProjectile>();
    pooled.Destroy();
    Step();
    Engine::Engine::Reset();
    // Tearing down the flying arrow must not put it into the pool, and the pooled one must not
    // survive there. Only the pool is asked, since neither arrow reference may be used after
    // Reset.
    EXPECT_EQ(Core::Pool::I().Get<ArrowProjectile>(), nullptr);
}
