/*
 * Tests the physics queries on live game objects: sphere overlaps and raycasts, with their
 * filters, ordering, limits and errors. Colliders take part while they are enabled on active
 * objects, and queries must pick up later changes to their transforms and sizes. Overlap results
 * come in registration order and ray hits by distance, and the tests compare whole lists to hold
 * both orders. The last test checks the spatial grid against a plain loop over the colliders, for
 * several cell sizes.
 */
#include <algorithm>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/layer_mask.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

// The helpers make one named object per collider, because the tests recognise results by name.
class PhysicsQueries : public EngineFixture {
protected:
    // The radius is set after the component is added, so queries have to use the changed value and
    // not the one the collider started with. The returned reference dies with its game object.
    static SphereCollider& Ball(const std::string& name, Vector3 at, float radius, int layer = 0) {
        GameObject& go = World::CreateGameObject(name);
        go.SetLayer(layer);
        go.transform().SetPosition(at);
        auto& c = go.AddComponent<SphereCollider>();
        c.SetRadius(radius);
        return c;
    }
    // Takes full edge lengths, not half extents: size 2 at x 5 covers 4 to 6.
    static BoxCollider& Box(const std::string& name, Vector3 at, Vector3 size, int layer = 0) {
        GameObject& go = World::CreateGameObject(name);
        go.SetLayer(layer);
        go.transform().SetPosition(at);
        auto& c = go.AddComponent<BoxCollider>();
        c.SetSize(size);
        return c;
    }
    // Keeps the order of the input, so comparing names checks order as well as membership.
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (Collider* c : colliders) out.push_back(c->name());
        return out;
    }
    using Names_t = std::vector<std::string>;
};

TEST_F(PhysicsQueries, OverlapSphereAnswersInRegistrationOrderAcrossCells) {
    // Registered far-near-far, spread over several grid cells.
    Ball("east", {9, 0, 0}, 0.5f);
    Ball("centre", {0, 0, 0}, 0.5f);
    Ball("west", {-9, 0, 3}, 0.5f);
    Ball("outside", {30, 0, 0}, 0.5f);
    // The centres lie 9, 0 and about 9.5 from the query, so sorting by distance would give another
    // list than the expected registration order.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 10)), (Names_t{"east", "centre", "west"}));
}

TEST_F(PhysicsQueries, OverlapSphereTable) {
    Ball("ball", {0, 0, 0}, 1);
    Box("crate", {5, 0, 0}, {2, 2, 2});
    GameObject& pillar = World::CreateGameObject("pillar");
    pillar.transform().SetPosition({0, 0, 6});
    pillar.AddComponent<CapsuleCollider>();  // radius 0.5, height 2, upright
    struct Case {
        Vector3 center;
        float radius;
        Names_t expected;
    };
    // Radius 0 asks about a single point. At x 2.5 the ball's edge at 1 and the crate's face at 4
    // are both 1.5 away, so that radius touches both and 1.4 neither. The crate's corner (6, 1, 1)
    // is 0.5 * sqrt(3) = 0.866 from the query beside it.
    const std::vector<Case> cases = {
        {{0, 0, 0}, 0, {"ball"}},                      // a point inside
        {{2.5f, 0, 0}, 1.5f, {"ball", "crate"}},       // touching both, boundary counts
        {{2.5f, 0, 0}, 1.4f, {}},                      // between them
        {{5, 3, 0}, 2, {"crate"}},                     // above the crate's face
        {{6.5f, 1.5f, 1.5f}, 0.87f, {"crate"}},        // off its corner, 0.866 away
        {{6.5f, 1.5f, 1.5f}, 0.86f, {}},
        {{0, 1.5f, 6}, 0.5f, {"pillar"}},              // on the capsule's cap (top at y 1)
        {{0, 1.5f, 6}, 0.45f, {}},
        {{0.9f, 0, 6}, 0.3f, {}},                      // beside its side, 0.4 from the axis
        {{0, 0, 0}, 100, {"ball", "crate", "pillar"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(Physics::OverlapSphere(c.center, c.radius)), c.expected)
            << "sphere at (" << c.center.x << ", " << c.center.y << ", " << c.center.z << ") r " << c.radius;
}

TEST_F(PhysicsQueries, LayerMasksAndTriggersFilter) {
    const int team1 = LayerMask::NameToLayer("Team1"), team2 = LayerMask::NameToLayer("Team2");
    Ball("friend", {0, 0, 0}, 1, team1);
    Ball("foe", {1, 0, 0}, 1, team2);
    // Differs from the others in two ways, by layer and by being a trigger, so the checks below
    // can filter it out by either.
    Ball("ghost", {2, 0, 0}, 1, 2).SetIsTrigger(true);  // on "Ignore Raycast"
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 5, LayerMask::GetMask("Team2"))), (Names_t{"foe"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 5, LayerMask::GetMask("Team1", "Team2"))),
              (Names_t{"friend", "foe"}));
    // An empty mask matches no layer and must not be read as no filter.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 5, 0)), Names_t{});
    // With all layers let in, only the trigger setting can drop the ghost.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 5, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (Names_t{"friend", "foe"}));

    Ray along({-10, 0, 0}, {1, 0, 0});
    RaycastHit hit;
    // The ray meets the friend first, at 9, and the foe at 10. The mask has to apply during the
    // search; filtering the nearest hit afterwards would find nothing.
    ASSERT_TRUE(Physics::Raycast(along, hit, 100, LayerMask::GetMask("Team2")));
    EXPECT_EQ(hit.collider->name(), "foe");
    // The default raycast mask skips "Ignore Raycast".
    EXPECT_EQ(Physics::RaycastAll(along).size(), 2u);
    // Triggers count as hits unless the caller says otherwise, so the ghost makes three.
    EXPECT_EQ(Physics::RaycastAll(along, 100, Physics::AllLayers).size(), 3u);
}

TEST_F(PhysicsQueries, OnlyEnabledCollidersOfActiveObjectsTakePart) {
    auto& a = Ball("a", {0, 0, 0}, 1);
    auto& b = Ball("b", {0, 0, 1}, 1);
    Ball("c", {0, 0, 2}, 1);
    // Covers both ways out of the queries: switching off the component and deactivating its
    // object.
    a.SetEnabled(false);
    b.gameObject().SetActive(false);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 5)), (Names_t{"c"}));
    EXPECT_EQ(Physics::colliderCount(), 1);
    // Coming back puts them at the end of the order.
    a.SetEnabled(true);
    b.gameObject().SetActive(true);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 5)), (Names_t{"c", "a", "b"}));
    // The removal shows in the very next query, and the remaining colliders keep their order.
    World::DestroyImmediate(&a.gameObject());
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 5)), (Names_t{"c", "b"}));
}

TEST_F(PhysicsQueries, RaycastFindsTheNearestAndRespectsMaxDistance) {
    // Registered before the nearer box, so an answer in registration order would fail below.
    Ball("far", {0, 0, 20}, 1);
    Box("near", {0, 0, 10}, {2, 2, 2});
    Ball("aside", {5, 0, 5}, 1);
    Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->name(), "near");
    // The box has its centre at 10 and half a size of 1, so its face is at 9.
    EXPECT_FLOAT_EQ(hit.distance, 9);
    EXPECT_EQ(hit.point, Vector3(0, 0, 9));
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    EXPECT_FALSE(Physics::Raycast(ray, hit, 8.9f));
    // A hit at exactly the maximum distance still counts, whereas 8.9 above falls short.
    EXPECT_TRUE(Physics::Raycast(ray, 9.0f, Physics::DefaultRaycastLayers, hit));

    auto all = Physics::RaycastAll(ray);
    // The ball at x 5 with radius 1 stays 4 clear of the ray, so two hits remain, nearest first.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->name(), "near");
    EXPECT_EQ(all[1].collider->name(), "far");
    EXPECT_FLOAT_EQ(all[1].distance, 19);

    // From inside a collider, the ray sees the next one.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 10}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider->name(), "far");
}

TEST_F(PhysicsQueries, RaycastTiesGoToTheEarlierCollider) {
    Ball("first", {0, 0, 5}, 1);
    Ball("second", {0, 0, 5}, 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    // Both spheres are hit at the same distance; registration order decides, which keeps the
    // result repeatable.
    EXPECT_EQ(hit.collider->name(), "first");
}

TEST_F(PhysicsQueries, UnlimitedRayDownOntoTheGround) {
    // A battlefield-sized ground box is too big for the grid's cells and is kept apart.
    Box("ground", {0, -0.5f, 0}, {400, 1, 400}, LayerMask::NameToLayer("Map"));
    Ball("unit", {30, 0.5f, 30}, 0.5f, LayerMask::NameToLayer("Team1"));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({10, 50, -40}, {0, -1, 0.2f}), hit, Physics::Infinity, LayerMask::GetMask("Map")));
    EXPECT_EQ(hit.collider->name(), "ground");
    // The box is 1 thick around y -0.5, so its top is at 0. Falling 50 at a slope of 0.2 carries
    // the ray 10 along z, from -40 to -30. The direction is not of unit length, so the query has
    // to cope with that.
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    EXPECT_NEAR(hit.point.z, -30, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(Ray({30, 50, 30}, {0, -1, 0}), hit));
    // The unit's top at y 1 is reached before the ground, although the oversized ground is kept
    // apart and was registered first.
    EXPECT_EQ(hit.collider->name(), "unit");
}

TEST_F(PhysicsQueries, HitsKeptPastTheColliderReadAsNone) {
    auto& ball = Ball("ball", {0, 0, 5}, 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    World::DestroyImmediate(&ball.gameObject());
    // A kept hit does not keep its collider alive: after the destruction the reference reads as
    // null and does not dangle.
    EXPECT_EQ(hit.collider.Get(), nullptr);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
}

TEST_F(PhysicsQueries, ShapesFollowTheTransform) {
    auto& ball = Ball("ball", {0, 0, 0}, 1);
    ball.SetCenter({0, 1, 0});
    GameObject& parent = World::CreateGameObject("parent");
    ball.transform().SetParent(&parent.transform());
    parent.transform().SetPosition({40, 0, 0});
    // The child's centre offset (0, 1, 0) is doubled and moved with the parent, which puts the
    // sphere at (40, 2, 0) with radius 2.
    parent.transform().SetLocalScale({2, 2, 2});
    // Outside a frame every query syncs first.
    EXPECT_EQ(Names(Physics::OverlapSphere({40, 2, 0}, 0.1f)), (Names_t{"ball"}));
    // The query reaches down to x 41.9. The scaled sphere ends at 42 and is found; unscaled it
    // would end at 41 and be missed.
    EXPECT_EQ(Names(Physics::OverlapSphere({42.5f, 2, 0}, 0.6f)), (Names_t{"ball"}));  // radius scaled to 2
    // The place the ball has left must be empty, or a stale entry would still be found there.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).empty());
}

// Moves its object in Update and asks the physics world in the next frame's Update.
class Mover : public Behaviour {
public:
    // The counter spreads the work over frames: nothing in frame 0, the move in frame 1, the query
    // in frame 2. Moving and asking in the same Update would test a different promise.
    void Update() override {
        if (frame == 1) transform().SetPosition({25, 0, 0});
        if (frame == 2) seen = Physics::OverlapSphere({25, 0, 0}, 0.1f).size();
        ++frame;
    }
    int frame = 0;
    // Stays 0 if the query never runs or finds nothing, and either fails the test.
    std::size_t seen = 0;
};

TEST_F(PhysicsQueries, QueriesInAFrameSeeMovesFromEarlierFrames) {
    auto& ball = Ball("ball", {0, 0, 0}, 0.5f);
    auto& mover = ball.gameObject().AddComponent<Mover>();
    // The query happens in the third Update, so fewer than three frames would never reach it.
    Step(4, 0.01f);  // short frames: no fixed step syncs for us
    EXPECT_EQ(mover.seen, 1u);
}

TEST_F(PhysicsQueries, BadArgumentsThrowNamingTheQuery) {
    Ball("ball", {0, 0, 0}, 1);
    std::vector<Collider*> out;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(Physics::OverlapSphere({0, 0, 0}, -1), std::invalid_argument);
    // NaN needs its own check, because a test for a radius below 0 is false for it.
    EXPECT_THROW(Physics::OverlapSphere({0, 0, 0}, nan), std::invalid_argument);
    EXPECT_THROW(Physics::OverlapSphereNonAlloc({nan, 0, 0}, 1, out), std::invalid_argument);
    // A zero direction cannot be normalised, so it is refused and not reported as a miss.
    EXPECT_THROW(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 0})), std::invalid_argument);
    EXPECT_THROW(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), -1.0f), std::invalid_argument);
    EXPECT_THROW(Physics::RaycastAll(Ray({0, nan, 0}, {0, 0, 1})), std::invalid_argument);
    // The throw itself is asserted above; this part looks only at the text, which must name the
    // query and the bad argument.
    try {
        Physics::Raycast(Ray({0, 0, 0}, {0, 0, 0}));
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Physics::Raycast: ray direction"), std::string::npos) << e.what();
    }
    EXPECT_THROW(World::FindObjectOfType<SphereCollider>()->SetRadius(-2), std::invalid_argument);
    // The refused setter leaves the old radius in place.
    EXPECT_EQ(World::FindObjectOfType<SphereCollider>()->radius(), 1.0f);
}

TEST_F(PhysicsQueries, ObjectsAtNonFiniteSpotsAreNeverFoundButDoNotBreakQueries) {
    // Infinity has no valid integer cell index, so this collider must not upset the grid for the
    // others.
    Ball("lost", {std::numeric_limits<float>::infinity(), 0, 0}, 1);
    Ball("ball", {0, 0, 0}, 1);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2)), (Names_t{"ball"}));
    RaycastHit hit;
    // The ray runs along x towards the lost object too, and must still report the ball.
    ASSERT_TRUE(Physics::Raycast(Ray({-5, 0, 0}, {1, 0, 0}), hit));
    EXPECT_EQ(hit.collider->name(), "ball");
}

TEST_F(PhysicsQueries, ResetForgetsEverything) {
    // Differs from the default of 4, so the check below can tell whether the reset restored it.
    Physics::SetGridCellSize(1.5f);
    Ball("ball", {0, 0, 0}, 1);
    Engine::Reset();
    EXPECT_EQ(Physics::colliderCount(), 0);
    EXPECT_EQ(Physics::gridCellSize(), 4.0f);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 5).empty());
    EXPECT_THROW(Physics::SetGridCellSize(0), std::invalid_argument);
}

// The grid must give exactly what testing every collider gives.
class PhysicsGridCrossCheck : public PhysicsQueries, public ::testing::WithParamInterface<float> {};

// Builds a random scene, then answers each query twice: by a loop over the colliders' own shapes
// and through Physics. Differences in members, order or distance point at the grid. Both sides
// share the shape code, so its errors do not show here.
TEST_P(PhysicsGridCrossCheck, QueriesMatchTestingEveryCollider) {
    Physics::SetGridCellSize(GetParam());
    // A fixed seed repeats the same scene in each run and for each cell size, so a failing query
    // number can be looked up again.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-60, 60), size(0.1f, 3), angle(0, 360), height(-2, 4);
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        GameObject& go = World::CreateGameObject(fmt::format("c{}", i));
        // Spheres go on one layer, boxes and capsules on another, so the masked overlap below has
        // to tell them apart.
        go.SetLayer(i % 3 == 0 ? 11 : 12);
        go.transform().SetPosition({pos(rng), height(rng), pos(rng)});
        go.transform().SetEulerAngles({angle(rng), angle(rng), angle(rng)});
        if (i % 3 == 0) {
            all.push_back(&go.AddComponent<SphereCollider>());
            static_cast<SphereCollider*>(all.back())->SetRadius(size(rng));
        } else if (i % 3 == 1) {
            all.push_back(&go.AddComponent<BoxCollider>());
            // The factor of 4 allows boxes up to 12 long, which at small cell sizes cover many
            // cells. A collider listed in several cells must still be reported once.
            static_cast<BoxCollider*>(all.back())->SetSize({size(rng), size(rng), size(rng) * 4});
        } else {
            auto& c = go.AddComponent<CapsuleCollider>();
            c.SetRadius(size(rng) * 0.5f);
            c.SetHeight(size(rng) * 3);
            all.push_back(&c);
        }
    }
    Box("wall", {0, 0, 0}, {300, 2, 0.5f}, 12);  // oversized
    // Pushed last because it was created last: the list has to stay in registration order for the
    // comparisons below.
    all.push_back(World::Find("wall")->GetComponent<Collider>());

    const LayerMask team2 = LayerMask::GetMask("Team2");
    for (int q = 0; q < 200; ++q) {
        Vector3 c(pos(rng), height(rng), pos(rng));
        // Every tenth sphere may have a radius of up to 45, the others up to 6, so both narrow and
        // wide searches are covered.
        float r = size(rng) * (q % 10 == 0 ? 15 : 2);
        std::vector<Collider*> expected;
        for (Collider* col : all)
            if (team2.Contains(col->gameObject().layer()) && col->WorldShape().OverlapsSphere(c, r))
                expected.push_back(col);
        // Compares the vectors element by element, so a right set in the wrong order fails too.
        ASSERT_EQ(Physics::OverlapSphere(c, r, team2), expected) << "query " << q;

        Vector3 target(pos(rng), 0, pos(rng));
        // Every fourth ray starts 40 up, well above the colliders.
        Ray ray(Vector3(pos(rng), q % 4 == 0 ? 40.0f : height(rng), pos(rng)), target - c);
        // Every fifth ray has no limit, so the walk through the grid must end by itself even when
        // nothing is hit.
        float maxDistance = q % 5 == 0 ? Physics::Infinity : 80.0f;
        const Collider* nearest = nullptr;
        float best = 0;
        for (Collider* col : all) {
            RaycastHit h;
            // The strict comparison keeps the earlier collider on a tie, the same rule
            // Physics::Raycast follows.
            if (col->Raycast(ray, h, maxDistance) && (!nearest || h.distance < best)) {
                nearest = col;
                best = h.distance;
            }
        }
        RaycastHit hit;
        // The loop above ignores layers, so the query has to ask for all of them and not use the
        // default mask.
        bool found = Physics::Raycast(ray, hit, maxDistance, Physics::AllLayers);
        ASSERT_EQ(found, nearest != nullptr) << "ray " << q;
        if (found) {
            EXPECT_EQ(hit.collider.Get(), nearest) << "ray " << q;
            EXPECT_FLOAT_EQ(hit.distance, best) << "ray " << q;
        }
        std::size_t count = 0;
        for (Collider* col : all) {
            RaycastHit h;
            if (col->Raycast(ray, h, maxDistance)) ++count;
        }
        auto hits = Physics::RaycastAll(ray, maxDistance, Physics::AllLayers);
        ASSERT_EQ(hits.size(), count) << "ray " << q;
        // Equal distances pass this check; only a hit nearer than the one before it fails.
        EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(),
                                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; }));
    }
}

// The smallest cells make many colliders span several, 4 is the default, and at 50 the 120 wide
// field falls into just a few crowded ones.
INSTANTIATE_TEST_SUITE_P(CellSizes, PhysicsGridCrossCheck, ::testing::Values(0.5f, 4.0f, 50.0f));

}  // namespace
