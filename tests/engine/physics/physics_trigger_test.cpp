/*
 * Checks which trigger enter and exit callbacks a physics step delivers, to whom and in what
 * order. Body builds objects whose Listener appends a line to the shared journal, Tick advances
 * the engine by fixed steps, and the tests compare the whole journal with an expected list, so
 * order and repeats count as much as presence. Because the journal outlives a test, SetUp empties
 * it, and tests clear it again once their starting overlap has been reported.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

std::vector<std::string> journal;

// Writes "<label>.Enter(<other object>)" and "<label>.Exit(<other object>)".
class Listener : public Behaviour {
public:
    explicit Listener(std::string label) : label_(std::move(label)) {}
    void OnTriggerEnter(Collider& other) override {
        // Written before the hook runs, so anything the hook causes, such as an exit, lands after
        // the enter that caused it.
        journal.push_back(label_ + ".Enter(" + other.name() + ")");
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { journal.push_back(label_ + ".Exit(" + other.name() + ")"); }
    // Optional: an empty function tests false and the listener then only records.
    std::function<void(Collider&)> onEnter;

private:
    std::string label_;
};

class Thrower : public Behaviour {
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

class PhysicsTriggers : public EngineFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, so anything it might journal is dropped as well.
        EngineFixture::SetUp();
        journal.clear();
    }
    static constexpr float kStep = 0.02f;  // exactly one fixed step per frame
    static void Tick(int steps = 1) { Step(steps, kStep); }

    // An object with a sphere collider and a listener labelled by its name.
    static SphereCollider& Body(const std::string& name, Vector3 at, bool trigger, float radius = 1) {
        GameObject& go = World::CreateGameObject(name);
        go.transform().SetPosition(at);
        // With the default radius of 1, two bodies overlap when their centres are less than 2
        // apart. The returned reference dies with the collider, so it must not be used after a
        // destroy.
        auto& c = go.AddComponent<SphereCollider>();
        c.SetRadius(radius);
        c.SetIsTrigger(trigger);
        go.AddComponent<Listener>(name);
        return c;
    }
    using Log = std::vector<std::string>;
};

TEST_F(PhysicsTriggers, EnterOnceWhileOverlappingThenExitWhenApart) {
    Body("zone", {0, 0, 0}, true);
    auto& unit = Body("unit", {5, 0, 0}, false);
    Tick();
    EXPECT_TRUE(journal.empty());
    // The centres go from 5 apart to 1.5, under the radius sum of 2, so the pair now overlaps.
    unit.transform().SetPosition({1.5f, 0, 0});
    Tick(3);
    EXPECT_EQ(journal, (Log{"zone.Enter(unit)", "unit.Enter(zone)"}));
    // Counts pairs, not callbacks: the two journal lines above belong to one contact.
    EXPECT_EQ(Physics::contactCount(), 1);
    journal.clear();
    unit.transform().SetPosition({0.5f, 0, 0});  // still inside: nothing new
    Tick(2);
    EXPECT_TRUE(journal.empty());
    unit.transform().SetPosition({9, 0, 0});
    Tick();
    EXPECT_EQ(journal, (Log{"zone.Exit(unit)", "unit.Exit(zone)"}));
    EXPECT_EQ(Physics::contactCount(), 0);
}

TEST_F(PhysicsTriggers, EveryBehaviourOfBothObjectsHearsDisabledOnesToo) {
    auto& zone = Body("zone", {0, 0, 0}, true);
    auto& second = zone.gameObject().AddComponent<Listener>("zone2");
    // Disabled before the first step, yet it must still hear the enter, in its place after the
    // zone's first listener.
    second.SetEnabled(false);
    Body("unit", {1, 0, 0}, false);
    Tick();
    EXPECT_EQ(journal, (Log{"zone.Enter(unit)", "zone2.Enter(unit)", "unit.Enter(zone)"}));
}

TEST_F(PhysicsTriggers, SolidsAloneAndCollidersOfOneObjectNeverReport) {
    Body("a", {0, 0, 0}, false);
    Body("b", {1, 0, 0}, false);
    // This object is 20 away from the other two, so its trigger could only meet its own box, and
    // that pair must be ignored. The first two overlap, but neither is a trigger.
    auto& self = Body("self", {20, 0, 0}, true);
    self.gameObject().AddComponent<BoxCollider>();
    Tick();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Physics::contactCount(), 0);
}

TEST_F(PhysicsTriggers, TwoTriggersMakeOnePair) {
    Body("a", {0, 0, 0}, true);
    Body("b", {1, 0, 0}, true);
    Tick();
    // The pair could be found from either trigger, so a double report would show here as four
    // lines.
    EXPECT_EQ(journal, (Log{"a.Enter(b)", "b.Enter(a)"}));
    EXPECT_EQ(Physics::contactCount(), 1);
}

TEST_F(PhysicsTriggers, ExitsComeBeforeEntersAndPairsInRegistrationOrder) {
    // Radius 2 plus 0.5 gives a reach of 2.5: the leaver at distance 1 starts inside, the other
    // two at 20 start outside.
    Body("zone", {0, 0, 0}, true, 2);
    auto& leaver = Body("leaver", {1, 0, 0}, false, 0.5f);
    auto& late = Body("late", {20, 0, 0}, false, 0.5f);
    auto& early = Body("early", {-20, 0, 0}, false, 0.5f);
    Tick();
    journal.clear();
    leaver.transform().SetPosition({30, 0, 0});
    // Moved before "late" although created after it, so the expected order shows that creation
    // decides, not the order of the moves.
    early.transform().SetPosition({0, 0, 1});
    late.transform().SetPosition({0, 0, -1});
    Tick();
    EXPECT_EQ(journal, (Log{"zone.Exit(leaver)", "leaver.Exit(zone)", "zone.Enter(late)", "late.Enter(zone)",
                            "zone.Enter(early)", "early.Enter(zone)"}));
}

// One way of taking a collider out of the world; the text names the failing way in the test
// output.
struct Departure {
    const char* how;
    std::function<void(Collider& unit)> leave;
};

// However a collider leaves, both sides hear the exit at once, and only once.
TEST_F(PhysicsTriggers, ExitWhenTheColliderLeavesTheWorld) {
    const std::vector<Departure> ways = {
        {"collider disabled", [](Collider& c) { c.SetEnabled(false); }},
        {"object deactivated", [](Collider& c) { c.gameObject().SetActive(false); }},
        {"parent deactivated",
         [](Collider& c) {
             GameObject& parent = World::CreateGameObject("parent");
             c.transform().SetParent(&parent.transform());
             // The unit's own active flag is not touched; it leaves only because an ancestor is
             // inactive.
             parent.SetActive(false);
         }},
        {"object destroyed now", [](Collider& c) { World::DestroyImmediate(&c.gameObject()); }},
        {"collider destroyed now", [](Collider& c) { World::DestroyImmediate(&c); }},
        {"object destroyed at frame end",
         [](Collider& c) {
             World::Destroy(c.gameObject());
             // This destroy waits for the end of a frame, so one has to run. At 0.001 s it is far
             // shorter than the 0.02 s fixed step, so the exit has to come from the destruction
             // itself.
             Step(1, 0.001f);
         }},
    };
    for (const auto& way : ways) {
        // SetUp does not run between the loop's rounds, so the world is emptied here; otherwise
        // the previous zone would still be there to meet the new unit.
        Engine::Reset();
        journal.clear();
        Body("zone", {0, 0, 0}, true);
        auto& unit = Body("unit", {1, 0, 0}, false);
        Tick();
        journal.clear();
        way.leave(unit);
        // No step has run since a direct call such as SetEnabled, so the exit must be sent from
        // within that call. The unit may be destroyed by now and is not touched again.
        EXPECT_EQ(journal, (Log{"zone.Exit(unit)", "unit.Exit(zone)"})) << way.how;
        EXPECT_EQ(Physics::contactCount(), 0) << way.how;
        journal.clear();
        Tick(2);
        EXPECT_TRUE(journal.empty()) << way.how;
    }
}

TEST_F(PhysicsTriggers, ReenteringAfterComingBackReportsAgain) {
    Body("zone", {0, 0, 0}, true);
    auto& unit = Body("unit", {1, 0, 0}, false);
    Tick();
    unit.gameObject().SetActive(false);
    // Drops the exits caused by the deactivation, leaving only what the return produces.
    journal.clear();
    unit.gameObject().SetActive(true);
    Tick();
    EXPECT_EQ(journal, (Log{"zone.Enter(unit)", "unit.Enter(zone)"}));
}

TEST_F(PhysicsTriggers, TurningTheTriggerSolidEndsItsPairsAtTheNextStep) {
    auto& building = Body("building", {0, 0, 0}, true);
    Body("unit", {1, 0, 0}, false);
    Tick();
    journal.clear();
    // Unlike disabling the collider, this sends nothing by itself; the exit waits for the next
    // step to look at the pair again.
    building.SetIsTrigger(false);
    EXPECT_TRUE(journal.empty());
    Tick();
    EXPECT_EQ(journal, (Log{"building.Exit(unit)", "unit.Exit(building)"}));
}

TEST_F(PhysicsTriggers, AHandlerThatRemovesTheOtherSideLeavesNoUnmatchedExit) {
    auto& zone = Body("zone", {0, 0, 0}, true);
    Body("unit", {1, 0, 0}, false);
    // Runs after the zone has heard its enter and before the unit has, so the pair ends half
    // announced.
    zone.GetComponent<Listener>()->onEnter = [](Collider& other) { other.SetEnabled(false); };
    Tick();
    // The unit heard no enter, so it hears no exit either.
    EXPECT_EQ(journal, (Log{"zone.Enter(unit)", "zone.Exit(unit)"}));
    EXPECT_EQ(Physics::contactCount(), 0);
}

TEST_F(PhysicsTriggers, AHandlerThatDestroysObjectsMidPassIsSafe) {
    auto& zone = Body("zone", {0, 0, 0}, true, 3);
    Body("inside", {-1, 0, 0}, false);
    auto& a = Body("a", {10, 0, 0}, false);
    auto& fresh = Body("fresh", {10, 0, 5}, false);
    Tick();
    journal.clear();
    // Both newcomers move inside the reach of 4 before the same step, so the enter for "fresh" is
    // still pending when the one for "a" is handled.
    a.transform().SetPosition({1, 0, 0});
    fresh.transform().SetPosition({0, 0, 1});
    // Installed after the first step, so the earlier enter of "inside" does not set it off.
    zone.GetComponent<Listener>()->onEnter = [](Collider& other) {
        if (other.name() != "a") return;
        World::DestroyImmediate(World::Find("inside"));
        World::DestroyImmediate(World::Find("fresh"));
    };
    Tick();
    // "inside" had heard its enter, so both sides hear the exit; "fresh" had not, so
    // neither side hears anything about it.
    EXPECT_EQ(journal, (Log{"zone.Enter(a)", "zone.Exit(inside)", "inside.Exit(zone)", "a.Enter(zone)"}));
    // Only the zone and "a" are still in contact.
    EXPECT_EQ(Physics::contactCount(), 1);
}

TEST_F(PhysicsTriggers, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
    auto& zone = Body("zone", {0, 0, 0}, true);
    // Placed between two listeners, so the journal shows that the exception stops neither the
    // later behaviour on this object nor the other object's.
    zone.gameObject().AddComponent<Thrower>();
    zone.gameObject().AddComponent<Listener>("after");
    Body("unit", {1, 0, 0}, false);
    LogCapture log;
    Debug::SetEcho(false);
    Tick();
    // Set through a static call, so it is switched back here rather than left off for later tests.
    Debug::SetEcho(true);
    EXPECT_TRUE(log.HasError("OnTriggerEnter of 'zone' failed: boom"));
    EXPECT_EQ(journal, (Log{"zone.Enter(unit)", "after.Enter(unit)", "unit.Enter(zone)"}));
}

TEST_F(PhysicsTriggers, EveryFixedStepOfALongFrameUpdatesTriggers) {
    Body("zone", {0, 0, 0}, true);
    auto& unit = Body("unit", {1, 0, 0}, false);
    // Moves away in its first fixed step, back in its second: one exit and one enter.
    struct Shuttle : Behaviour {
        int steps = 0;
        void FixedUpdate() override {
            ++steps;
            transform().SetPosition(steps == 1 ? Vector3(9, 0, 0) : Vector3(1, 0, 0));
        }
    };
    Tick();
    journal.clear();
    unit.gameObject().AddComponent<Shuttle>();
    // A frame of no length lets the new component start without a fixed step, so its counter is
    // still 0 when the long frame begins.
    Step(1, 0.0f);  // Start
    // 0.05 s holds two whole steps of 0.02 s. The unit ends where it began, so checking triggers
    // only once per frame would journal nothing.
    Step(1, 0.05f);  // two fixed steps
    EXPECT_EQ(journal, (Log{"zone.Exit(unit)", "unit.Exit(zone)", "zone.Enter(unit)", "unit.Enter(zone)"}));
}

TEST_F(PhysicsTriggers, ResetLeavesNoContacts) {
    Body("zone", {0, 0, 0}, true);
    Body("unit", {1, 0, 0}, false);
    Tick();
    EXPECT_EQ(Physics::contactCount(), 1);
    // Called while a contact is live, so the pair has to be forgotten along with the colliders.
    Engine::Reset();
    EXPECT_EQ(Physics::contactCount(), 0);
    EXPECT_EQ(Physics::colliderCount(), 0);
}

}  // namespace
