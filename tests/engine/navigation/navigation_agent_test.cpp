/*
 * Runs NavMeshAgent and NavMeshObstacle through whole walks on a small flat field and checks where
 * the agents end up, how near they pass to things and how often a path is planned. The usual
 * course is to build the mesh, spawn an agent, give it a destination and step frames until it
 * arrives or time runs out. Both component kinds put bodies into the one shared navigation world,
 * whose counters and body states the tests read directly.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::NavigationFixture;

namespace {

class NavMeshAgentTest : public NavigationFixture {
protected:
    // Spawn sets the position before the component is added, so the agent looks for the mesh at
    // `at` and not at the origin.
    NavMeshAgent& MakeAgent(const char* name, Vector3 at) { return Spawn(name, at).AddComponent<NavMeshAgent>(); }
    // Measured on the ground plane only, so a difference in height never counts.
    static bool Near(const NavMeshAgent& a, Vector3 p, float d = 0.5f) { return Flat(a.transform().position(), p) < d; }
};

TEST_F(NavMeshAgentTest, ReachesItsDestinationAroundAWall) {
    BuildField({Wall(6.0f)});
    NavMeshAgent& agent = MakeAgent("walker", {-10, 0, 0});
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    // No frame has run yet: accepting a destination and planning the path to it are separate
    // steps.
    EXPECT_TRUE(agent.pathPending());
    bool crossedWall = false;
    const Vector3 goal{10, 0, 0};
    EXPECT_TRUE(StepUntil([&] { return Near(agent, goal, 0.3f); }, 20.0f, [&] {
        const Vector3 p = agent.transform().position();
        // This is the wall's own footprint, 0.5 to either side of x = 0 and 6 to either side of z
        // = 0. The hook runs after every frame, before the arrival check, so the last frame is
        // covered too.
        if (std::abs(p.x) < 0.5f && std::abs(p.z) < 6.0f) crossedWall = true;
    }));
    EXPECT_FALSE(crossedWall);
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
    EXPECT_LT(agent.remainingDistance(), 0.3f);
}

TEST_F(NavMeshAgentTest, ReroutesWhenACarvedObstacleAppears) {
    BuildField();
    NavMeshAgent& agent = MakeAgent("walker", {-15, 0, 0});
    ASSERT_TRUE(agent.SetDestination({15, 0, 0}));
    Step(30);
    // The agent must still be well short of x = 0, or the obstacle would appear too late to force
    // a new route.
    ASSERT_LT(agent.transform().position().x, -8.0f);
    GameObject& tower = Spawn("tower", {0, 0, 0});
    NavMeshObstacle& obstacle = tower.AddComponent<NavMeshObstacle>();
    (void)obstacle;
    obstacle.radius = 2.0f;
    obstacle.carving = true;
    Step();  // the obstacle picks up its fields
    float nearest = 100.0f;
    EXPECT_TRUE(StepUntil([&] { return Near(agent, {15, 0, 0}); }, 20.0f,
                          [&] { nearest = std::min(nearest, Flat(agent.transform().position(), {0, 0, 0})); }));
    // The agent's centre has to stay clear of the obstacle's radius of 2 by a further 0.4, for its
    // own width.
    EXPECT_GT(nearest, 2.0f + 0.4f);
}

TEST_F(NavMeshAgentTest, TakesTheShortWayWhenAnObstacleGoes) {
    BuildField();
    GameObject& tower = Spawn("tower", {0, 0, 0});
    // With the object inactive, radius and carving are set before the obstacle is first enabled.
    // It is then carved on activation, without waiting for a frame to pick the fields up.
    tower.SetActive(false);
    NavMeshObstacle& obstacle = tower.AddComponent<NavMeshObstacle>();
    obstacle.radius = 4.0f;
    obstacle.carving = true;
    tower.SetActive(true);
    ASSERT_TRUE(obstacle.isCarved());
    Step();
    NavMeshAgent& agent = MakeAgent("walker", {-15, 0, 0});
    ASSERT_TRUE(agent.SetDestination({15, 0, 0}));
    Step(10);
    // The straight line is 30 long at the start and shrinks as the agent walks, so more than 30.5
    // left can only be a detour.
    EXPECT_GT(agent.remainingDistance(), 30.5f) << "around the obstacle";
    tower.SetActive(false);
    Step(2);  // tiles rebuilt, path re-planned
    // A path without corners is as long as the flat distance to its end.
    EXPECT_NEAR(agent.remainingDistance(), Flat(agent.transform().position(), {15, 0, 0}), 0.05f);
    EXPECT_NEAR(agent.steeringTarget().z, 0.0f, 0.3f);
}

TEST_F(NavMeshAgentTest, UnreachableDestinationGoesAsNearAsItCanAndPlansOnce) {
    // The wall reaches 12 to either side but the field only 10, so it cuts the field in two.
    BuildField({Wall(12.0f)});
    NavMeshAgent& agent = MakeAgent("walker", {-10, 0, 2});
    ASSERT_TRUE(agent.SetDestination({10, 0, 2}));
    Step(600);
    const Vector3 p = agent.transform().position();
    // The wall's near face is at x = -0.5, so the agent's centre comes to rest a little west of
    // it.
    EXPECT_GT(p.x, -2.0f) << "walked up to the wall";
    EXPECT_LT(p.x, 0.0f);
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
    EXPECT_LT(agent.velocity().magnitude(), 0.1f);
    const long plans = Nav().pathsPlanned();
    EXPECT_EQ(plans, 1);
    // Waiting at the end of a partial path must not set off new planning, so the counter is read
    // again after many idle frames.
    Step(300);
    EXPECT_EQ(Nav().pathsPlanned(), plans) << "no re-planning while it waits at the wall";
    EXPECT_LT(Flat(agent.transform().position(), p), 0.05f);
}

TEST_F(NavMeshAgentTest, DestinationOffTheMeshIsRefusedAndTheOldPathKept) {
    BuildField();
    NavMeshAgent& agent = MakeAgent("walker", {-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    Step();
    LogCapture log;
    EXPECT_FALSE(agent.SetDestination({60, 0, 0}));
    EXPECT_TRUE(log.HasError("NavMeshAgent 'walker'"));
    EXPECT_TRUE(log.HasError("(60.00, 0.00, 0.00)"));
    // NaN makes every ordered comparison false, so a range check can miss it. It gets its own case
    // beside the point that is merely too far away.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(agent.SetDestination({nan, 0, 0}));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_NEAR(agent.destination().x, 10.0f, 1e-4f);
}

TEST_F(NavMeshAgentTest, AgentOffTheMeshIsReportedOnceAndRefusesDestinations) {
    BuildField();
    // Capture starts before the agent exists, so an error logged while it is being added is
    // counted as well.
    LogCapture log;
    NavMeshAgent& agent = MakeAgent("lost", {50, 0, 0});
    EXPECT_FALSE(agent.isOnNavMesh());
    Step(10);
    const std::vector<std::string> errors = log.Errors();
    // Only errors naming this agent are counted, and ten frames off the mesh must not add a
    // second.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("'lost'") != std::string::npos; }),
              1);
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    EXPECT_TRUE(log.HasError("SetDestination needs an active agent placed on the navmesh"));
    // Brought back onto the field, it joins at the next frame.
    agent.transform().SetPosition({5, 0, 0});
    Step();
    EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(NavMeshAgentTest, AgentEnabledBeforeTheMeshIsPlacedByTheBuild) {
    NavMeshAgent& agent = MakeAgent("early", {-5, 0, 0});
    EXPECT_FALSE(agent.isOnNavMesh());
    // The build itself takes in agents that were waiting for a mesh: no frame is stepped before
    // the next check.
    BuildField();
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({5, 0, 0}));
    EXPECT_TRUE(StepUntil([&] { return Near(agent, {5, 0, 0}); }, 10.0f));
}

TEST_F(NavMeshAgentTest, FlyingAgentKeepsItsHeightAboveTheMesh) {
    BuildField({Wall(6.0f)});
    GameObject& go = Spawn("flyer", {-10, 4, 0});
    go.SetActive(false);
    NavMeshAgent& agent = go.AddComponent<NavMeshAgent>();
    // The offset must be in place before activation, so that an agent at height 4 is matched to
    // the mesh at height 0.
    agent.baseOffset = 4.0f;
    go.SetActive(true);
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({10, 4, 0}));
    // The two start beyond each other's end, so the first frame sets both.
    float low = 100.0f, high = -100.0f;
    EXPECT_TRUE(StepUntil([&] { return Near(agent, {10, 0, 0}); }, 20.0f, [&] {
        low = std::min(low, agent.transform().position().y);
        high = std::max(high, agent.transform().position().y);
    }));
    EXPECT_NEAR(low, 4.0f, 0.3f);
    EXPECT_NEAR(high, 4.0f, 0.3f);
}

TEST_F(NavMeshAgentTest, StoppedAgentHoldsItsPath) {
    BuildField();
    NavMeshAgent& agent = MakeAgent("walker", {-10, 0, 0});
    ASSERT_TRUE(agent.SetDestination({10, 0, 0}));
    Step(30);
    agent.isStopped = true;
    // Gives the agent time to come to rest, so that the position taken next is not one it is still
    // sliding away from.
    Step(60);
    const Vector3 held = agent.transform().position();
    Step(30);
    EXPECT_LT(Flat(agent.transform().position(), held), 0.01f);
    EXPECT_TRUE(agent.hasPath());
    agent.isStopped = false;
    EXPECT_TRUE(StepUntil([&] { return Near(agent, {10, 0, 0}); }, 10.0f));
}

// The mesh agent kind: a stopped unit swaps its agent for a non-carving obstacle.
TEST_F(NavMeshAgentTest, StandingObstacleIsSteeredAroundAndNotPushed) {
    BuildField();
    GameObject& stander = Spawn("stander", {0, 0, 0});
    NavMeshAgent& standerAgent = stander.AddComponent<NavMeshAgent>();
    NavMeshObstacle& standerObstacle = stander.AddComponent<NavMeshObstacle>();
    standerObstacle.radius = 0.5f;
    // From here on the obstacle is the stander's only enabled navigation component, and it has to
    // hold the place alone.
    standerAgent.SetEnabled(false);
    NavMeshAgent& walker = MakeAgent("walker", {-8, 0, 0});
    ASSERT_TRUE(walker.SetDestination({8, 0, 0}));
    float nearest = 100.0f;
    EXPECT_TRUE(StepUntil([&] { return Near(walker, {8, 0, 0}); }, 15.0f, [&] {
        nearest = std::min(nearest, Flat(walker.transform().position(), stander.transform().position()));
    }));
    EXPECT_GT(nearest, 0.8f);
    // Compared exactly, since even a slight push would count.
    EXPECT_EQ(stander.transform().position(), (Vector3{0, 0, 0}));
}

TEST_F(NavMeshAgentTest, DisabledAgentLeavesTheCrowd) {
    BuildField();
    NavMeshAgent& agent = MakeAgent("walker", {-10, 0, 0});
    EXPECT_EQ(Nav().bodyCount(), 1);
    agent.SetEnabled(false);
    EXPECT_EQ(Nav().bodyCount(), 0);
    EXPECT_FALSE(agent.isOnNavMesh());
    // The agent has already left the crowd, so destroying it must not take a body away a second
    // time.
    World::DestroyImmediate(&agent.gameObject());
    EXPECT_EQ(Nav().bodyCount(), 0);
}

}  // namespace

TEST_F(NavMeshAgentTest, TransformMovedByHandTakesTheBodyAlongUnlessTheAgentLeavesTheTransformAlone) {
    for (const bool updatePosition : {true, false}) {
        SCOPED_TRACE(updatePosition ? "updatePosition on" : "updatePosition off");
        // Set-up runs once per test and not once per pass, so the second pass has to clear the
        // first one's world itself.
        Engine::Reset();
        BuildField();
        NavMeshAgent& agent = MakeAgent("walker", {-10, 0, 0});
        agent.updatePosition = updatePosition;
        Step(2);
        agent.transform().SetPosition({6, 0, 4});
        Step();
        // Read from the navigation world because the transform alone would not show whether the
        // body came along.
        const Vector3 body = Nav().BodyState(agent.body()).position;
        if (updatePosition) {
            EXPECT_LT(Flat(body, {6, 0, 4}), 0.05f);
            EXPECT_TRUE(Near(agent, {6, 0, 4}, 0.05f));
        } else {
            EXPECT_LT(Flat(body, {-10, 0, 0}), 0.05f) << "a body the transform does not follow stays put";
        }
    }
}
