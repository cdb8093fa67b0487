/*
 * Flies a shot into a wall and checks what remains: the shot itself is gone, its trail lives on
 * detached for a while, and an impact object stands in front of the wall. A second test shows that
 * movement depends on the shot having a body. ProjectileMove does its work in the stepped frames,
 * so its fields are set before the first step.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/animation/particle_system.h"
#include "engine/core/prefab.h"
#include "engine/physics/sphere_collider.h"
#include "engine/core/world.h"
#include "projectiles/projectile_move.h"
#include "support/game_fixture.h"

using namespace Torvane;
using Engine::Vector3;

using ProjectileMoveTest = Testing::GameFixture;

TEST_F(ProjectileMoveTest, FliesAlongItsFacingAndAtItsFirstContactLeavesAnImpactAndItsTrails) {
    Engine::GameObject& wall = Engine::World::CreateGameObject("Wall");
    wall.transform().SetPosition(Vector3(0, 0, 5));
    wall.AddComponent<Engine::BoxCollider>();

    Engine::GameObject& shot = Engine::World::CreateGameObject("Shot");
    auto& body = shot.AddComponent<Engine::SphereCollider>();
    body.SetIsTrigger(true);
    auto& move = shot.AddComponent<ProjectileMove>();
    move.speed = 10;
    Engine::GameObject& trail = Engine::World::CreateGameObject("Trail");
    trail.transform().SetParent(&shot.transform(), false);
    auto& trailSystem = trail.AddComponent<Engine::ParticleSystem>();
    // Duration and lifetime add up to 1 s, the time the loose trail may remain after the hit.
    trailSystem.SetDuration(0.5f);
    trailSystem.SetStartLifetime(0.5f);
    move.trails.push_back(&trail);
    Engine::Prefab impact("Impact", [](Engine::GameObject&) {});
    move.impactTemplate = &impact;

    // The Refs are taken before stepping, because the shot is destroyed on the way and its plain
    // reference must not be used afterwards.
    Engine::Ref<Engine::GameObject> shotRef(shot);
    Engine::Ref<Engine::GameObject> trailRef(trail);
    // At speed 10 the 5 units to the wall take about 0.5 s, so 60 frames are enough for the hit.
    Step(60);
    EXPECT_FALSE(shotRef.IsAlive());
    ASSERT_TRUE(trailRef.IsAlive());
    // Without a parent the trail is not destroyed along with the shot.
    EXPECT_EQ(trail.transform().parent(), nullptr);
    Engine::GameObject* spawned = Engine::World::Find("Impact");
    ASSERT_NE(spawned, nullptr);
    EXPECT_LT(spawned->transform().position().z, 5.0f);
    EXPECT_GT(spawned->transform().position().z, 4.0f);
    // Its up axis faces back along the flight, away from the wall.
    EXPECT_LT(spawned->transform().up().z, -0.99f);
    Engine::Ref<Engine::GameObject> impactRef(spawned);
    Step(60);  // duration plus lifetime: 1 s
    EXPECT_FALSE(trailRef.IsAlive());
    EXPECT_TRUE(impactRef.IsAlive());
    // The hit is now at least 310 frames back, a little over 5 s.
    Step(250);
    EXPECT_FALSE(impactRef.IsAlive());
}

TEST_F(ProjectileMoveTest, WithoutABodyItStays) {
    auto& move = Engine::World::CreateGameObject("Shot").AddComponent<ProjectileMove>();
    move.speed = 10;
    // With movement, 10 frames at speed 10 would carry the shot about 1.67 units.
    Step(10);
    EXPECT_EQ(move.transform().position(), Vector3::zero());
}
