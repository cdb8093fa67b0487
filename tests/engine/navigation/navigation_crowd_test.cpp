#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::NavigationFixture;

namespace {

// The crowd's size follows the bodies in it; these tests fill it past its first size.
class NavigationCrowdTest : public NavigationFixture {
protected:
    static NavMeshBuildSettings WideField() {
        NavMeshBuildSettings s = Field();
        s.min = {-40.0f, 0.0f, -20.0f};
        s.max = {40.0f, 0.0f, 20.0f};
        return s;
    }

    // Two columns of walkers crossing the field through each other.
    static std::vector<NavMeshAgent*> Walkers(int count) {
        std::vector<NavMeshAgent*> walkers;
        for (int i = 0; i < count; ++i) {
            const bool west = i % 2 == 0;
            const float z = -15.0f + static_cast<float>(i / 2) * 30.0f / static_cast<float>(count / 2);
            NavMeshAgent& a = Spawn("walker", {west ? -30.0f : 30.0f, 0.0f, z}).AddComponent<NavMeshAgent>();
            EXPECT_TRUE(a.SetDestination({west ? 30.0f : -30.0f, 0.0f, -z}));
            walkers.push_back(&a);
        }
        return walkers;
    }

    // Standing bodies in a row along the north edge.
    static std::vector<NavMeshObstacle*> Standers(int count) {
        std::vector<NavMeshObstacle*> standers;
        for (int i = 0; i < count; ++i) {
            const float x = -36.0f + static_cast<float>(i) * 72.0f / static_cast<float>(count);
            standers.push_back(&Spawn("stander", {x, 0.0f, 18.5f}).AddComponent<NavMeshObstacle>());
        }
        return standers;
    }

    static std::vector<Vector3> Positions(const std::vector<NavMeshAgent*>& walkers) {
        std::vector<Vector3> p;
        for (const NavMeshAgent* a : walkers) p.push_back(a->transform().position());
        return p;
    }
};

// Growing re-creates Detour's crowd; the walkers must go on exactly as if it had been big
// enough from the start: same slots, paths, velocities and avoidance state.
TEST_F(NavigationCrowdTest, GrowingWhileWalkingChangesNoWalkersWay) {
    constexpr int kWalkers = 100, kLate = 100, kGrowAt = 30, kFrames = 240;
    std::vector<std::vector<Vector3>> tracks[2];
    long plans[2] = {0, 0};
    for (const bool grownEarly : {false, true}) {
        SCOPED_TRACE(grownEarly ? "crowd grown before the walk" : "crowd grown during the walk");
        Engine::Reset();
        ASSERT_TRUE(Nav().Build(WideField()));
        const std::vector<NavMeshAgent*> walkers = Walkers(kWalkers);
        std::vector<NavMeshObstacle*> late;
        if (grownEarly) {
            // Room for everybody at once; the late bodies leave again at once, freeing their slots.
            late = Standers(kLate);
            for (NavMeshObstacle* s : late) s->SetEnabled(false);
        }
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame == kGrowAt) {
                if (grownEarly)
                    for (NavMeshObstacle* s : late) s->SetEnabled(true);
                else
                    late = Standers(kLate);
                ASSERT_EQ(Nav().bodyCount(), kWalkers + kLate);
            }
            Step();
            tracks[grownEarly].push_back(Positions(walkers));
        }
        plans[grownEarly] = Nav().pathsPlanned();
        for (const NavMeshAgent* a : walkers) EXPECT_TRUE(a->hasPath());
    }
    EXPECT_EQ(plans[0], plans[1]) << "growing plans nothing again";
    for (int frame = 0; frame < kFrames; ++frame)
        for (int i = 0; i < kWalkers; ++i) {
            const Vector3 a = tracks[0][frame][i], b = tracks[1][frame][i];
            ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z) << "walker " << i << " parts ways in frame " << frame;
        }
}

TEST_F(NavigationCrowdTest, CrowdFullAtMaxAgentsIsLoggedAndTheRestStayOff) {
    NavMeshBuildSettings s = WideField();
    s.maxAgents = 70;
    ASSERT_TRUE(Nav().Build(s));
    const std::vector<NavMeshAgent*> walkers = Walkers(70);
    for (const NavMeshAgent* a : walkers) EXPECT_TRUE(a->isOnNavMesh());
    LogCapture log;
    NavMeshAgent& extra = Spawn("extra", {0, 0, 0}).AddComponent<NavMeshAgent>();
    EXPECT_FALSE(extra.isOnNavMesh());
    EXPECT_TRUE(log.HasError("the crowd is full (70 bodies)"));
    // A place that comes free is taken.
    walkers.front()->SetEnabled(false);
    Step();
    EXPECT_TRUE(extra.isOnNavMesh());
}

// Bodies wider than maxAgentRadius (a castle) take more of Detour's neighbour grid than it
// plans for; the crowd grows for them too, or the last bodies would drop out of the grid
// and the others would walk through them.
TEST_F(NavigationCrowdTest, BodiesWiderThanMaxAgentRadiusAreSteeredAroundAndLeaveRoomForTheRest) {
    struct Case {
        float maxAgentRadius;
        float standerRadius;
        int standers;
    };
    const Case cases[] = {
        {2.0f, 3.3f, 1},    // one castle in the usual crowd
        {0.6f, 3.3f, 1},    // the castle five times as wide as the crowd plans for
        {0.6f, 3.0f, 24},   // so many of them that they alone fill the first grid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "maxAgentRadius " << c.maxAgentRadius << ", " << c.standers
                                        << " standers of radius " << c.standerRadius);
        Engine::Reset();
        NavMeshBuildSettings s = WideField();
        s.maxAgentRadius = c.maxAgentRadius;
        ASSERT_TRUE(Nav().Build(s));
        std::vector<NavMeshObstacle*> standers;
        for (int i = 0; i < c.standers; ++i) {
            const Vector3 at = i == 0 ? Vector3{0.0f, 0.0f, 0.0f} : Vector3{-36.0f + 3.0f * static_cast<float>(i), 0.0f, 16.0f};
            GameObject& go = Spawn("castle", at);
            NavMeshObstacle& o = go.AddComponent<NavMeshObstacle>();
            o.radius = c.standerRadius;
            standers.push_back(&o);
        }
        Step();  // the obstacles pick up their radius
        const Vector3 castle = standers.front()->transform().position();
        // Two walkers meet head-on beside the first castle; a third walks at it.
        NavMeshAgent& east = Spawn("east", {castle.x - 10.0f, 0, 5.0f}).AddComponent<NavMeshAgent>();
        NavMeshAgent& west = Spawn("west", {castle.x + 10.0f, 0, 5.0f}).AddComponent<NavMeshAgent>();
        NavMeshAgent& through = Spawn("through", {castle.x - 10.0f, 0, 0.0f}).AddComponent<NavMeshAgent>();
        ASSERT_TRUE(east.SetDestination({castle.x + 10.0f, 0, 5.0f}));
        ASSERT_TRUE(west.SetDestination({castle.x - 10.0f, 0, 5.0f}));
        ASSERT_TRUE(through.SetDestination({castle.x + 10.0f, 0, 0.0f}));
        float apart = 100.0f, fromCastle = 100.0f;
        EXPECT_TRUE(StepUntil(
            [&] {
                return Flat(east.transform().position(), east.destination()) < 0.5f &&
                       Flat(west.transform().position(), west.destination()) < 0.5f &&
                       Flat(through.transform().position(), through.destination()) < 0.5f;
            },
            30.0f,
            [&] {
                apart = std::min(apart, Flat(east.transform().position(), west.transform().position()));
                fromCastle = std::min(fromCastle, Flat(through.transform().position(), castle));
            }));
        EXPECT_GT(apart, 0.8f) << "the walkers see each other";
        EXPECT_GT(fromCastle, c.standerRadius + 0.3f) << "the walker sees the castle";
        EXPECT_EQ(standers.front()->transform().position(), castle) << "the castle is not pushed";
    }
}

}  // namespace
