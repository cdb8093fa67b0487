/*
 * Drives a MeshNavAgent on a test object that carries both a NavMeshAgent and a NavMeshObstacle,
 * and checks which of the two is enabled after its calls. The fixture builds the unit and keeps
 * raw pointers to the engine components, so tests give orders through Agent() and read the outcome
 * from the engine side. Route requests share a one-second limit, so the tests step time before a
 * request that has to be accepted.
 */
#include "units/mesh_nav_agent.h"

#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_world.h"
#include "units/agent_fixture.h"

using namespace Torvane;
using Engine::Vector3;

namespace {

class MeshNavAgentTest : public Testing::AgentFixture<MeshNavAgent> {
protected:
    void SetUp() override {
        AgentFixture::SetUp();
        SetUpAgents("Test/MeshNavUnit", [](Engine::GameObject& root) {
            root.AddComponent<Engine::NavMeshAgent>();
            root.AddComponent<Engine::NavMeshObstacle>().SetEnabled(false);
        });
        unit = &MakeWalker({0, 0, 0});
        navAgent = unit->GetComponent<Engine::NavMeshAgent>();
        obstacle = unit->GetComponent<Engine::NavMeshObstacle>();
    }

    MeshNavAgent& Agent() { return AgentOf(*unit); }

    Testing::FieldUnit* unit = nullptr;
    Engine::NavMeshAgent* navAgent = nullptr;
    Engine::NavMeshObstacle* obstacle = nullptr;
};

}  // namespace

TEST_F(MeshNavAgentTest, InitSetsTheAgentAndObstacleUp) {
    EXPECT_FLOAT_EQ(obstacle->radius, 0.3f);
    EXPECT_FALSE(obstacle->carving);
    EXPECT_FLOAT_EQ(navAgent->radius, 0.5f);
    EXPECT_TRUE(navAgent->autoBraking);
    EXPECT_TRUE(navAgent->autoRepath);
    EXPECT_EQ(navAgent->avoidancePriority, 99);
    EXPECT_FLOAT_EQ(navAgent->speed, 3.0f);
    EXPECT_FLOAT_EQ(Engine::NavigationWorld::Instance().avoidancePredictionTime(), 0.5f);
    EXPECT_TRUE(navAgent->enabled());
    EXPECT_FALSE(obstacle->enabled());
}

TEST_F(MeshNavAgentTest, ARouteIsAskedForAtMostOncePerSecond) {
    struct Case {
        float waitBetween;
        Vector3 expected;
    };
    const Case cases[] = {{0.5f, {10, 0, 0}}, {0.95f, {10, 0, 0}}, {1.1f, {-10, 0, 5}}};
    for (const Case& c : cases) {
        Step(70, 1.0f / 30);  // any earlier limit has run out
        Agent().MoveTo({10, 0, 0});
        EXPECT_EQ(navAgent->destination(), Vector3(10, 0, 0));
        // Adding 0.5 makes the cast round instead of truncate: 0.95 * 20 + 0.5 = 19.5 gives 19
        // steps of 0.05 s, which is 0.95 s, even if the product falls slightly below 19.
        Step(static_cast<int>(c.waitBetween * 20 + 0.5f), 0.05f);
        Agent().MoveTo({-10, 0, 5});
        EXPECT_EQ(navAgent->destination(), c.expected) << "after " << c.waitBetween << " s";
    }
}

TEST_F(MeshNavAgentTest, AStoppedUnitBecomesAnObstacleAndWalksAgainOnTheNextRoute) {
    Agent().MoveTo({10, 0, 0});
    Step(30, 1.0f / 30);
    EXPECT_GT(unit->transform().position().x, 1.0f);
    Agent().Stop();
    EXPECT_FALSE(navAgent->enabled());
    EXPECT_TRUE(obstacle->enabled());
    // 40 / 30 = 1.33 s on their own outlast the one-second limit, so the next request cannot be
    // turned down for coming too soon.
    Step(40, 1.0f / 30);
    Agent().MoveTo({10, 0, 0});
    EXPECT_TRUE(navAgent->enabled());
    EXPECT_FALSE(obstacle->enabled());
    EXPECT_FALSE(navAgent->isStopped);
}

TEST_F(MeshNavAgentTest, DisableTurnsBothOffAndEnableOnlyTheAgent) {
    // Stopping first turns the obstacle on, so the check that Disable turns it off has something
    // to prove.
    Agent().Stop();
    Agent().Disable();
    EXPECT_FALSE(navAgent->enabled());
    EXPECT_FALSE(obstacle->enabled());
    Agent().Enable();
    EXPECT_TRUE(navAgent->enabled());
    EXPECT_FALSE(obstacle->enabled());
}

TEST_F(MeshNavAgentTest, OffTheMeshARequestDoesNothingAndTheNextOneAfterTheLimitTriesAgain) {
    Engine::NavigationWorld::Instance().Clear();
    Step(1);
    // The failed request still starts the one-second limit, which is why the request after the
    // mesh is rebuilt is ignored too.
    Agent().MoveTo({10, 0, 0});
    EXPECT_FALSE(navAgent->hasPath());
    Engine::NavigationWorld::Instance().Build(Engine::NavMeshBuildSettings{});
    Step(2);
    Agent().MoveTo({10, 0, 0});  // still within the second
    EXPECT_NE(navAgent->destination(), Vector3(10, 0, 0));
    Step(25, 0.05f);
    Agent().MoveTo({10, 0, 0});
    EXPECT_EQ(navAgent->destination(), Vector3(10, 0, 0));
}
