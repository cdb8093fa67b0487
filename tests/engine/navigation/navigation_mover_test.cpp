/*
 * Exercises the grid-style movers, where PathMover walks, PathRequester plans and LocalAvoidance
 * stands in as the body while the mover is off. A unit is steered by writing the mover's
 * destination field; later frames notice the change, request a path and follow it. The tests watch
 * the units' positions, the number of paths requested and the number of bodies in the shared
 * navigation world. The last group moves units by hand and checks that body and transform stay
 * together.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/transform.h"
#include "engine/navigation/local_avoidance.h"
#include "engine/navigation/navigation_fixture.h"
#include "engine/navigation/path_mover.h"
#include "engine/navigation/path_requester.h"

using namespace Torvane::Engine;
using Torvane::Testing::NavigationFixture;

namespace {

// The grid-mover trio on one object, built the way a unit template does.
struct Trio {
    // The component pointers do not own anything; the components belong to the game object.
    PathMover* mover;
    // Null when the trio was made without a requester, so such a test must not touch it.
    PathRequester* requester;
    LocalAvoidance* avoidance;
    GameObject* object;
    Vector3 position() const { return object->transform().position(); }
};

class PathMoverTest : public NavigationFixture {
protected:
    static Trio MakeTrio(const char* name, Vector3 at, bool withRequester = true) {
        GameObject& go = Spawn(name, at);
        // The object stays inactive until all three components exist and the mover's fields are
        // set, so none of them wakes up to a half-built unit.
        go.SetActive(false);
        Trio t{&go.AddComponent<PathMover>(), withRequester ? &go.AddComponent<PathRequester>() : nullptr,
               &go.AddComponent<LocalAvoidance>(), &go};
        t.mover->slowWhenNotFacingTarget = false;
        t.mover->maxSpeed = 3.5f;
        go.SetActive(true);
        return t;
    }
};

TEST_F(PathMoverTest, WalksToItsDestinationAroundAWall) {
    BuildField({Wall(6.0f)});
    Trio t = MakeTrio("unit", {-10, 0, 0});
    // Nothing is called to start the walk: the new value is picked up while frames are stepped.
    t.mover->destination = {10, 0, 0};
    bool crossedWall = false;
    EXPECT_TRUE(StepUntil([&] { return t.mover->reachedEndOfPath(); }, 20.0f, [&] {
        const Vector3 p = t.position();
        if (std::abs(p.x) < 0.5f && std::abs(p.z) < 6.0f) crossedWall = true;
    }));
    EXPECT_FALSE(crossedWall);
    EXPECT_LT(Flat(t.position(), {10, 0, 0}), 0.3f);
    EXPECT_EQ(t.requester->pathsRequested(), 1) << "the same destination is planned once";
}

// A unit that stopped to attack: its mover is off, its avoidance on.
TEST_F(PathMoverTest, StandingBodyIsSteeredAroundOnlyWhileItsAvoidanceIsOn) {
    for (const bool avoidanceOn : {true, false}) {
        SCOPED_TRACE(avoidanceOn ? "avoidance on" : "avoidance off");
        Engine::Reset();
        BuildField();
        Trio stander = MakeTrio("stander", {0, 0, 0});
        // Only a disabled mover leaves the body to the avoidance, so the stander counts as a
        // standing body exactly when its avoidance is enabled.
        stander.mover->SetEnabled(false);
        stander.mover->isStopped = true;
        stander.avoidance->SetEnabled(avoidanceOn);
        EXPECT_EQ(stander.avoidance->isStandingBody(), avoidanceOn);
        // The walker's straight line from x = -8 to x = 8 runs right through the stander.
        Trio walker = MakeTrio("walker", {-8, 0, 0});
        walker.mover->destination = {8, 0, 0};
        float nearest = 100.0f;
        EXPECT_TRUE(StepUntil([&] { return walker.mover->reachedEndOfPath(); }, 15.0f, [&] {
            nearest = std::min(nearest, Flat(walker.position(), stander.position()));
        }));
        if (avoidanceOn) {
            EXPECT_GT(nearest, 0.8f) << "two radii of 0.5 barely touch";
        } else {
            // The counterpart to the case above: it shows that the avoidance, and nothing else on
            // the stander, caused the detour.
            EXPECT_LT(nearest, 0.3f) << "nothing there: it walks straight through";
        }
        EXPECT_EQ(stander.position(), (Vector3{0, 0, 0})) << "a standing body is not pushed";
    }
}

TEST_F(PathMoverTest, StoppingHandsTheBodyToTheAvoidanceAndMovingTakesItBack) {
    BuildField();
    Trio t = MakeTrio("unit", {-10, 0, 0});
    t.mover->destination = {10, 0, 0};
    Step(30);
    EXPECT_FALSE(t.avoidance->isStandingBody());
    EXPECT_EQ(Nav().bodyCount(), 1);
    t.mover->SetEnabled(false);
    EXPECT_TRUE(t.avoidance->isStandingBody());
    // The body changes hands within the call. At no point checked here are there two bodies, or
    // none, for the one unit.
    EXPECT_EQ(Nav().bodyCount(), 1);
    const Vector3 held = t.position();
    Step(30);
    // An exact match: a standing unit must not drift at all.
    EXPECT_EQ(t.position(), held);
    t.mover->SetEnabled(true);
    EXPECT_FALSE(t.avoidance->isStandingBody());
    EXPECT_TRUE(StepUntil([&] { return t.mover->reachedEndOfPath(); }, 10.0f));
    // Disabling everything (the unit's death) leaves the crowd.
    t.mover->SetEnabled(false);
    t.requester->SetEnabled(false);
    t.avoidance->SetEnabled(false);
    EXPECT_EQ(Nav().bodyCount(), 0);
}

TEST_F(PathMoverTest, UnreachableDestinationIsPlannedOnce) {
    BuildField({Wall(12.0f)});
    Trio t = MakeTrio("unit", {-10, 0, 2});
    // Writing the same destination in each of the 600 frames must not count as a new order. The
    // wall spans the whole field, so the goal stays out of reach and repeated planning would show
    // in the counter.
    for (int frame = 0; frame < 600; ++frame) {
        t.mover->destination = {10, 0, 2};  // the game keeps asking
        Step();
    }
    // The end of a partial path counts as reached, although the destination itself was not.
    EXPECT_TRUE(t.mover->reachedEndOfPath());
    EXPECT_EQ(t.mover->pathStatus(), NavPathStatus::Partial);
    EXPECT_GT(t.position().x, -2.0f);
    EXPECT_EQ(Nav().pathsPlanned(), 1);
}

TEST_F(PathMoverTest, NewDestinationIsPlannedAgain) {
    BuildField();
    Trio t = MakeTrio("unit", {-10, 0, 0});
    t.mover->destination = {0, 0, 5};
    // Lets the first destination be planned before it is replaced, which makes two requests in
    // all.
    Step(5);
    t.mover->destination = {0, 0, -5};
    EXPECT_TRUE(StepUntil([&] { return t.mover->reachedEndOfPath(); }, 10.0f));
    EXPECT_LT(Flat(t.position(), {0, 0, -5}), 0.3f);
    EXPECT_EQ(t.requester->pathsRequested(), 2);
}

TEST_F(PathMoverTest, WithoutARequesterItLogsOnceAndStays) {
    BuildField();
    LogCapture log;
    // The capture is already running, so an error logged while the unit wakes up would be included
    // in the count.
    Trio t = MakeTrio("lonely", {-10, 0, 0}, false);
    t.mover->destination = {10, 0, 0};
    Step(30);
    EXPECT_TRUE(log.HasError("PathMover 'lonely': no enabled PathRequester"));
    // Thirty frames with a destination and no planner must give one message, not thirty.
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_LT(Flat(t.position(), {-10, 0, 0}), 0.01f);
}

TEST_F(PathMoverTest, DestinationOffTheMeshIsLoggedOnce) {
    BuildField();
    Trio t = MakeTrio("unit", {-10, 0, 0});
    LogCapture log;
    // The field ends at z = 10, so this point is far outside the mesh.
    t.mover->destination = {0, 0, 80};
    Step(30);
    EXPECT_TRUE(log.HasError("PathRequester 'unit'"));
    EXPECT_TRUE(log.HasError("(0.00, 0.00, 80.00)"));
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(t.mover->hasPath());
}

TEST_F(PathMoverTest, FlyingMoverKeepsItsHeight) {
    BuildField({Wall(6.0f)});
    GameObject& go = Spawn("flyer", {-10, 3, 0});
    go.SetActive(false);
    PathMover& mover = go.AddComponent<PathMover>();
    go.AddComponent<PathRequester>();
    // Set while the object is inactive, so the mover knows its height above the mesh when it first
    // looks for a place on it.
    mover.baseOffset = 3.0f;
    go.SetActive(true);
    mover.destination = {10, 3, 0};
    float low = 100.0f, high = -100.0f;
    EXPECT_TRUE(StepUntil([&] { return mover.reachedEndOfPath(); }, 25.0f, [&] {
        low = std::min(low, go.transform().position().y);
        high = std::max(high, go.transform().position().y);
    }));
    EXPECT_NEAR(low, 3.0f, 0.05f);
    EXPECT_NEAR(high, 3.0f, 0.05f);
}

TEST_F(PathMoverTest, ManyMoversCrossingEachOtherAllArrive) {
    BuildField();
    std::vector<Trio> west, east;
    for (int i = 0; i < 8; ++i) {
        // The rows run from z = -7 to z = 7, two apart, and both sides use the same ones, so the
        // units meet head-on in pairs.
        west.push_back(MakeTrio("w", {-12, 0, -7.0f + 2.0f * i}));
        east.push_back(MakeTrio("e", {12, 0, -7.0f + 2.0f * i}));
    }
    // Orders are given only after all sixteen units exist, so both sides set off together.
    for (int i = 0; i < 8; ++i) {
        west[i].mover->destination = {12, 0, -7.0f + 2.0f * i};
        east[i].mover->destination = {-12, 0, -7.0f + 2.0f * i};
    }
    // Judged by distance, with 1.0 to spare, because units arriving in a crowd may nudge one
    // another off the exact spot.
    auto allThere = [&] {
        for (int i = 0; i < 8; ++i)
            if (Flat(west[i].position(), {12, 0, -7.0f + 2.0f * i}) > 1.0f ||
                Flat(east[i].position(), {-12, 0, -7.0f + 2.0f * i}) > 1.0f)
                return false;
        return true;
    };
    EXPECT_TRUE(StepUntil(allThere, 30.0f));
}

}  // namespace

// A spawner places a unit after the factory woke it elsewhere: the body must not pull it back.
TEST_F(PathMoverTest, BodyMovedByHandIsFoundAtTheNewPlaceAndWalksFromThere) {
    BuildField();
    Trio t = MakeTrio("unit", {-15, 0, 0});
    // These frames let the body join the crowd at the first place; without them the move would
    // only change where it joins.
    Step(3);
    t.object->transform().SetPosition({5, 0, 5});
    Step();
    EXPECT_LT(Flat(t.position(), {5, 0, 5}), 0.05f);
    // Transform and body are checked separately, as either could be left behind at the old place.
    EXPECT_LT(Flat(Nav().BodyState(t.mover->body()).position, {5, 0, 5}), 0.05f);

    t.mover->destination = {12, 0, 5};
    // Tracks the lowest x of the walk. The unit starts from x = 5 after the move, so a pull back
    // towards -15 would show as a value below 4.9.
    float westmost = 100.0f;
    EXPECT_TRUE(StepUntil([&] { return t.mover->reachedEndOfPath(); }, 10.0f,
                          [&] { westmost = std::min(westmost, t.position().x); }));
    EXPECT_GT(westmost, 4.9f) << "it walked from where it was put, never back towards where it joined";
    EXPECT_LT(Flat(t.position(), {12, 0, 5}), 0.3f);
}

TEST_F(PathMoverTest, BodyMovedByHandWhileWalkingGoesOnToItsDestinationFromThere) {
    BuildField();
    Trio t = MakeTrio("unit", {-15, 0, -5});
    t.mover->destination = {15, 0, -5};
    Step(30);
    // The unit has to be on its way already, or this would only repeat the case of moving an idle
    // one.
    ASSERT_TRUE(t.mover->hasPath());
    t.object->transform().SetPosition({10, 0, 5});
    Step();
    // The tolerance is wider than for an idle unit, since this one may already have walked on
    // during the frame.
    EXPECT_LT(Flat(t.position(), {10, 0, 5}), 0.2f);
    float westmost = 100.0f;
    EXPECT_TRUE(StepUntil([&] { return t.mover->reachedEndOfPath(); }, 10.0f,
                          [&] { westmost = std::min(westmost, t.position().x); }));
    // It was put down at x = 10 and has to go on to x = 15 from there, without first returning to
    // its old path.
    EXPECT_GT(westmost, 9.8f);
    EXPECT_LT(Flat(t.position(), {15, 0, -5}), 0.3f);
}

TEST_F(PathMoverTest, BodyMovedByHandOffTheMeshLeavesTheCrowdUntilItIsBackOnIt) {
    BuildField();
    LogCapture log;
    Trio t = MakeTrio("unit", {0, 0, 0});
    Step(2);
    // The field reaches only to z = 10, so the unit now stands where there is no mesh to hold it.
    t.object->transform().SetPosition({0, 0, 40});
    Step(2);
    EXPECT_FALSE(t.mover->isOnNavMesh());
    // Compared exactly: being off the mesh must leave the transform as it was set.
    EXPECT_EQ(t.position(), (Vector3{0, 0, 40})) << "not dragged back onto the mesh";
    EXPECT_TRUE(log.HasError("PathMover 'unit'"));
    // Putting it back is enough; no component has to be switched off and on for the unit to
    // rejoin.
    t.object->transform().SetPosition({3, 0, 3});
    Step(2);
    EXPECT_TRUE(t.mover->isOnNavMesh());
    EXPECT_LT(Flat(Nav().BodyState(t.mover->body()).position, {3, 0, 3}), 0.05f);
}
