/*
 * Drives a path-finding agent through its own calls and checks both the engine components it
 * controls and the distance or direction the unit really reaches. SetUp builds the navmesh and the
 * unit template, makes one unit and keeps pointers to its mover, requester and avoidance. Flags
 * are mostly read right after a call, while movement and turning need simulated frames.
 */
#include "units/a_star_agent.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/navigation/local_avoidance.h"
#include "engine/navigation/path_mover.h"
#include "engine/navigation/path_requester.h"
#include "engine/math/quaternion.h"
#include "units/agent_fixture.h"

using namespace Torvane;
using Engine::Vector3;

namespace {

class AStarAgentTest : public Testing::AgentFixture<AStarAgent> {
protected:
    void SetUp() override {
        AgentFixture::SetUp();
        // The lambda can't capture anything because Extras is a plain function pointer.
        SetUpAgents("Test/AStarUnit", [](Engine::GameObject& root) {
            root.AddComponent<Engine::PathRequester>();
            root.AddComponent<Engine::LocalAvoidance>();
            root.AddComponent<Engine::PathMover>();
        });
        // Sets the unit's transform on the mesh before the mover joins the crowd.
        unit = &MakeWalker({0, 0, 0});
        mover = unit->GetComponent<Engine::PathMover>();
        requester = unit->GetComponent<Engine::PathRequester>();
        avoidance = unit->GetComponent<Engine::LocalAvoidance>();
    }

    Testing::FieldUnit* unit = nullptr;
    Engine::PathMover* mover = nullptr;
    Engine::PathRequester* requester = nullptr;
    Engine::LocalAvoidance* avoidance = nullptr;
};

}  // namespace

TEST_F(AStarAgentTest, InitSetsTheMoverAndAvoidanceUp) {
    EXPECT_FALSE(mover->slowWhenNotFacingTarget);
    EXPECT_FLOAT_EQ(mover->height, 3.0f);
    EXPECT_FLOAT_EQ(mover->rotationSpeed, 60.0f);
    // This is the Speed stat of 3 from the arena's config, carried over to the mover.
    EXPECT_FLOAT_EQ(mover->maxSpeed, 3.0f);
    EXPECT_TRUE(mover->enabled());
    EXPECT_FLOAT_EQ(avoidance->timeHorizon, 10.0f);
    EXPECT_EQ(avoidance->maxNeighbours, 30);
}

// The config's 3 plus 2 gives 5. A second Init returns to 3, and taking 1 away gives 2, which
// shows that the link between stat and mover also works in the new life.
TEST_F(AStarAgentTest, SpeedChangesReachTheMoverAtOnceInEveryLife) {
    unit->Stats().AddStatValue(Data::StatType::Speed, 2.0f);
    EXPECT_FLOAT_EQ(mover->maxSpeed, 5.0f);
    unit->Init(config, Torvane::Team::Team1);
    EXPECT_FLOAT_EQ(mover->maxSpeed, 3.0f);
    unit->Stats().AddStatValue(Data::StatType::Speed, -1.0f);
    EXPECT_FLOAT_EQ(mover->maxSpeed, 2.0f);
}

TEST_F(AStarAgentTest, WalksToItsDestinationStopsAsAStandingBodyAndWalksOnAgain) {
    AgentOf(*unit).MoveTo({10, 0, 0});
    // Sixty frames of 1/30 s make 2 s, at most 6 units at speed 3. The unit should thus be past 2
    // but still short of its goal at 10.
    Step(60, 1.0f / 30);
    EXPECT_GT(unit->transform().position().x, 2.0f);
    EXPECT_FALSE(AgentOf(*unit).IsStopped());

    AgentOf(*unit).Stop();
    EXPECT_TRUE(AgentOf(*unit).IsStopped());
    EXPECT_FALSE(mover->enabled());
    // The standing state is read after a frame, whereas IsStopped and the disabled mover are
    // expected as soon as Stop returns.
    Step(1);
    EXPECT_TRUE(avoidance->isStandingBody());
    const float stoppedAt = unit->transform().position().x;
    Step(30, 1.0f / 30);
    EXPECT_FLOAT_EQ(unit->transform().position().x, stoppedAt);

    AgentOf(*unit).MoveTo({20, 0, 0});
    EXPECT_TRUE(mover->enabled());
    EXPECT_FALSE(mover->isStopped);
    EXPECT_EQ(mover->destination, Vector3(20, 0, 0));
    Step(30, 1.0f / 30);
    EXPECT_GT(unit->transform().position().x, stoppedAt);
}

TEST_F(AStarAgentTest, DisableTakesTheUnitOutOfTheCrowdAndEnableBringsItBack) {
    AgentOf(*unit).Disable();
    EXPECT_FALSE(mover->enabled());
    EXPECT_FALSE(requester->enabled());
    EXPECT_FALSE(avoidance->enabled());
    EXPECT_TRUE(AgentOf(*unit).IsStopped());
    AgentOf(*unit).Enable();
    EXPECT_TRUE(mover->enabled());
    EXPECT_TRUE(requester->enabled());
    EXPECT_TRUE(avoidance->enabled());
}

TEST_F(AStarAgentTest, ABroughtBackMoverPlansItsKeptDestinationWithoutComplaint) {
    AgentOf(*unit).MoveTo({6, 0, 0});
    Step(5);
    // The first Disable comes before the capture and leaves the destination in place, so the log
    // covers only the bringing back. The second one follows Enable with no frame between, cutting
    // the new plan short before Init starts over.
    AgentOf(*unit).Disable();
    Engine::LogCapture log;
    AgentOf(*unit).Enable();
    AgentOf(*unit).Disable();
    AgentOf(*unit).Init(*unit);  // a new life of the same unit
    Step(2);
    // Google Test evaluates the streamed message only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // Two frames may not be enough to finish a path, so a pending one counts too.
    EXPECT_TRUE(mover->hasPath() || mover->pathPending());
}

TEST_F(AStarAgentTest, LooksAtATargetOnlyWhileStopped) {
    Engine::GameObject& target = Engine::World::CreateGameObject("Target");
    target.transform().SetPosition({-10, 5, 0});  // the height is ignored
    AgentOf(*unit).MoveTo({0, 0, 10});
    AgentOf(*unit).LookAt(target.transform());
    Step(30, 1.0f / 60);
    EXPECT_GT(unit->transform().forward().z, 0.5f);  // it faces its path, not the target

    AgentOf(*unit).Stop();
    AgentOf(*unit).LookAt(target.transform());
    Step(90, 1.0f / 60);
    const Vector3 forward = unit->transform().forward();
    // The walk took half a second, so the unit stands at most 1.5 along z. Facing the target
    // exactly from there gives an x of about -0.989, hence a limit of -0.98 and not -1.
    EXPECT_LT(forward.x, -0.98f);  // the turn ends just short of t = 1
    EXPECT_NEAR(forward.y, 0.0f, 1e-3f);
}
