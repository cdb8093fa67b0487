/*
 * Drives an Animator frame by frame and checks how its state machine, clip events and error
 * reports behave. AnimatorTest puts an Animator and a Listener on one object and binds four event
 * names to the Listener. A test then installs a controller, sets speed, floats or triggers, calls
 * Step to run frames, and reads back the recorded calls and the current state. UnitController
 * supplies a four-state machine, UseLoop a single looping state. The last test runs without the
 * fixture and checks the errors a controller throws while it is being defined.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

// Receives animation events and writes them down in order.
class Listener : public Behaviour {
public:
    void Hit() { calls.push_back("Hit"); }
    void End() { calls.push_back("End"); }
    void A() { calls.push_back("A"); }
    void B() { calls.push_back("B"); }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls) n += c == name ? 1 : 0;
        return n;
    }
    // Grows for the whole test and is not cleared between Steps, so later expectations count
    // earlier events too.
    std::vector<std::string> calls;
};

// The shape of a unit's machine: idle, walk by speed, attack on a trigger, death on a trigger.
std::shared_ptr<AnimatorController> UnitController() {
    auto c = std::make_shared<AnimatorController>("Unit");
    c->AddFloat("Speed").AddFloat("AttackSpeed", 1.0f).AddFloat("WalkAnimationSpeed", 1.0f);
    // The braces hold clip name, length in seconds, whether it loops, and the events. Event times
    // are normalised to 0..1 of the clip, so with these one-second clips they equal seconds.
    c->AddState("Idle", {"idle", 1.0f, true});
    c->AddState("Walk", {"walk", 1.0f, true, {{0.5f, "Hit"}}}).SpeedParameter("WalkAnimationSpeed");
    c->AddState("Attack", {"attack", 1.0f, false, {{0.5f, "Hit"}, {1.0f, "End"}}}).SpeedParameter("AttackSpeed");
    c->AddState("Death", {"death", 2.0f, false});
    // Both comparisons with 0.1 are strict, so a Speed of exactly 0.1 moves the machine in neither
    // direction.
    c->AddTransition("Idle", "Walk").WhenGreater("Speed", 0.1f);
    c->AddTransition("Walk", "Idle").WhenLess("Speed", 0.1f);
    c->AddTransition("Idle", "Attack").OnTrigger("Attack");
    c->AddTransition("Walk", "Attack").OnTrigger("Attack");
    // Attack leaves for Idle by time alone. Its exit at 1.0 is also where the End event sits, so
    // the order of events and transitions within a frame shows in the tests.
    c->AddTransition("Attack", "Idle").AtExitTime(1.0f);
    // Death has no transition out, so a unit stays there until the animator starts over.
    c->AddAnyStateTransition("Death").OnTrigger("Kill");
    return c;
}

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = &World::CreateGameObject("Knight");
        animator = &object->AddComponent<Animator>();
        listener = &object->AddComponent<Listener>();
        // The names bound here are the ones the tests can use without an error report; any other
        // event name in a clip needs its own BindEvent.
        animator->BindEvent("Hit", Delegate<void()>(listener, &Listener::Hit));
        animator->BindEvent("End", Delegate<void()>(listener, &Listener::End));
        animator->BindEvent("A", Delegate<void()>(listener, &Listener::A));
        animator->BindEvent("B", Delegate<void()>(listener, &Listener::B));
    }

    // A single looping state of one second.
    void UseLoop(std::vector<AnimationEvent> events) {
        auto c = std::make_shared<AnimatorController>("Loop");
        c->AddState("Loop", {"loop", 1.0f, true, std::move(events)});
        animator->SetController(c);
    }

    // Plain pointers to objects the test does not delete. A test that destroys the object or
    // resets the engine must not use them afterwards.
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    Listener* listener = nullptr;
};

struct LoopCase {
    float dt;
    int frames;
    float speed;
    // The event of loop k (from 0) falls at k + 0.5 s, so the count is the whole part of clip time
    // + 0.5: 3.25 s gives 3, 1.55 s gives 2, 0.45 s gives 0.
    int expected;  // events at 0.5 of a one-second loop in speed * dt * frames seconds of clip
};

class AnimatorLoopEvents : public AnimatorTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(AnimatorLoopEvents, FireOncePerLoopWhateverTheFrameStep) {
    const LoopCase c = GetParam();
    UseLoop({{0.5f, "Hit"}});
    animator->SetSpeed(c.speed);
    Step(c.frames, c.dt);
    EXPECT_EQ(listener->Count("Hit"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, AnimatorLoopEvents,
                         ::testing::Values(LoopCase{1.0f / 60.0f, 195, 1.0f, 3},  // 3.25 loops
                                           LoopCase{0.25f, 12, 2.0f, 6},          // 6 loops at double speed
                                           LoopCase{1.7f, 2, 1.0f, 3},            // each frame spans a loop boundary
                                           LoopCase{2.5f, 2, 1.0f, 5},            // each frame spans two loops
                                           LoopCase{0.1f, 31, 0.5f, 2},           // half speed, 1.55 loops
                                           LoopCase{0.1f, 9, 0.5f, 0}));          // not yet halfway

TEST_F(AnimatorTest, LongFrameCallsEventsOfEveryLoopInTimeOrder) {
    // The events are declared out of time order on purpose: the later B comes first, so the
    // expected A, B sequence shows that firing follows time and not declaration.
    UseLoop({{0.75f, "B"}, {0.25f, "A"}});
    Step(1, 2.5f);  // 0.25, 0.75, 1.25, 1.75, 2.25
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"A", "B", "A", "B", "A"}));
}

TEST_F(AnimatorTest, EventAtZeroFiresOnEntryAndAtEveryLoopStart) {
    // Times 0 and 1 meet at the loop boundary. After 1.1 s in total, B has fired once at the end
    // of loop one and A twice, at 0 and at 1.0.
    UseLoop({{0.0f, "A"}, {1.0f, "B"}});
    Step(1, 0.1f);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"A"}));
    Step(10, 0.1f);  // past 1.0: the end of loop one and the start of loop two
    EXPECT_EQ(listener->Count("A"), 2);
    EXPECT_EQ(listener->Count("B"), 1);
}

TEST_F(AnimatorTest, NothingMovesWhileSpeedIsZero) {
    UseLoop({{0.0f, "A"}, {0.5f, "Hit"}});
    animator->SetSpeed(0.0f);
    Step(120);
    // Even the event at time 0 is held back at zero speed; entering the state does not fire it
    // until time moves.
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_DOUBLE_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.0);

    animator->SetSpeed(1.0f);
    Step(1, 0.6f);
    // The entry event was postponed, not lost: the first moving frame covers 0 to 0.6 and fires A
    // and then Hit.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"A", "Hit"}));

    animator->SetSpeed(0.0f);
    // A single five-second frame would cross five Hit times if zero speed let any of it through.
    Step(1, 5.0f);
    EXPECT_EQ(listener->calls.size(), 2u);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.6, 1e-6);
}

TEST_F(AnimatorTest, ZeroSpeedAlsoHoldsTransitionsAndTriggersWait) {
    animator->SetController(UnitController());
    animator->SetSpeed(0.0f);
    // Set while frozen, the trigger stays raised through ten frames and is consumed in the first
    // frame that runs at speed 1.
    animator->SetTrigger("Attack");
    Step(10);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(animator->GetTrigger("Attack"));
    animator->SetSpeed(1.0f);
    Step();
    EXPECT_TRUE(animator->IsInState("Attack"));
    EXPECT_FALSE(animator->GetTrigger("Attack"));
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesLikeSpeedZero) {
    UseLoop({{0.5f, "Hit"}});
    // Here the animator's own speed stays untouched and the frame time itself is scaled to zero,
    // with the same outcome.
    Time::SetTimeScale(0.0f);
    Step(120);
    EXPECT_EQ(listener->Count("Hit"), 0);
    EXPECT_DOUBLE_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.0);
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
    UseLoop({{0.5f, "Hit"}});
    animator->SetEnabled(false);
    Step(120);
    EXPECT_EQ(listener->Count("Hit"), 0);
}

TEST_F(AnimatorTest, TriggerStartsTheAttackInTheSameFrameAndExitTimeEndsIt) {
    animator->SetController(UnitController());
    Step();
    animator->SetTrigger("Attack");
    // The transition is taken first and the whole 0.6 s then goes to the new state, which is why
    // Hit at 0.5 already fires in this frame.
    Step(1, 0.6f);
    EXPECT_TRUE(animator->IsInState("Attack"));
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Hit"}));
    EXPECT_FALSE(animator->GetTrigger("Attack"));  // consumed

    // Transitions are checked before time advances. This frame starts at 0.6, below the exit time,
    // so the attack runs to its end at 1.0 and fires End; the next frame finds the exit time
    // reached and leaves.
    Step(1, 0.6f);  // reaches the end: the end event, still in the attack
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Hit", "End"}));
    EXPECT_TRUE(animator->IsInState("Attack"));
    Step(1, 0.6f);  // the exit-time transition
    EXPECT_TRUE(animator->IsInState("Idle"));
    Step(10, 0.6f);
    EXPECT_EQ(listener->calls.size(), 2u);  // a clip that does not loop fires its events once
}

TEST_F(AnimatorTest, TriggerSetWhereNoTransitionTakesItWaitsUntilOneDoes) {
    animator->SetController(UnitController());
    animator->SetTrigger("Kill");
    Step();
    EXPECT_TRUE(animator->IsInState("Death"));
    // Attack is a trigger the controller knows, so setting it in Death raises no complaint. It
    // stays set until a transition takes it or ResetTrigger clears it.
    animator->SetTrigger("Attack");  // no way out of death
    Step(5);
    EXPECT_TRUE(animator->IsInState("Death"));
    EXPECT_TRUE(animator->GetTrigger("Attack"));
    animator->ResetTrigger("Attack");
    EXPECT_FALSE(animator->GetTrigger("Attack"));
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnTarget) {
    animator->SetController(UnitController());
    animator->SetTrigger("Kill");
    Step(1, 0.5f);
    animator->SetTrigger("Kill");
    Step(1, 0.5f);
    EXPECT_TRUE(animator->IsInState("Death"));
    // A restart by the second Kill would leave 0.5 s of the 2 s clip, or 0.25. The expected 0.5
    // shows that both half-second steps added up.
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.5, 1e-6);  // 1 s of a 2 s clip
}

TEST_F(AnimatorTest, FloatConditionsMoveBetweenIdleAndWalk) {
    animator->SetController(UnitController());
    animator->SetFloat("Speed", 0.1f);  // not above the threshold
    Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetFloat("Speed", 2.0f);
    Step();
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.0f);
    animator->SetFloat("Speed", 0.0f);
    Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
}

struct RateCase {
    float attackSpeed;
    // Five steps of 0.05 s make 0.25 s, multiplied by the rate: 3.0 gives 0.75. The rates stay low
    // enough that the attack does not reach its exit time, so the state can still be checked.
    double expectedAfterQuarterSecond;  // normalised time of the attack
};

class AnimatorStateSpeed : public AnimatorTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(AnimatorStateSpeed, ParameterScalesThePlaybackOfItsStateOnly) {
    const RateCase c = GetParam();
    animator->SetController(UnitController());
    animator->SetFloat("AttackSpeed", c.attackSpeed);
    animator->SetTrigger("Attack");
    Step(5, 0.05f);
    EXPECT_TRUE(animator->IsInState("Attack"));
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, c.expectedAfterQuarterSecond, 1e-5);
    // The reported speed is the clamped one: a parameter of -1 reads back as 0, not as -1.
    EXPECT_NEAR(animator->GetCurrentStateInfo().speed, std::max(0.0f, c.attackSpeed), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Rates, AnimatorStateSpeed,
                         ::testing::Values(RateCase{1.0f, 0.25}, RateCase{2.0f, 0.5}, RateCase{0.5f, 0.125},
                                           RateCase{3.0f, 0.75}, RateCase{0.0f, 0.0},
                                           RateCase{-1.0f, 0.0}));  // a negative rate holds still

TEST_F(AnimatorTest, StateSpeedParameterMultipliesWithAnimatorSpeed) {
    animator->SetController(UnitController());
    animator->SetFloat("AttackSpeed", 2.0f);
    animator->SetSpeed(0.5f);
    animator->SetTrigger("Attack");
    Step(1, 0.4f);
    // 0.4 s times animator speed 0.5 times state rate 2.0 gives 0.4 of the one-second clip.
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.4, 1e-6);
}

TEST_F(AnimatorTest, HeldStateStillLeavesOnItsTransitions) {
    // A walk whose rate parameter is 0 stands still, yet the speed condition still applies.
    animator->SetController(UnitController());
    animator->SetFloat("WalkAnimationSpeed", 0.0f);
    animator->SetFloat("Speed", 1.0f);
    // The first frame already takes Idle to Walk, since 1.0 is above 0.1. The rate of 0 then keeps
    // the walk from moving towards its Hit event.
    Step(3);
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_EQ(listener->Count("Hit"), 0);
    animator->SetFloat("Speed", 0.0f);
    Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, ReEnablingStartsOverInTheDefaultStateKeepingFloats) {
    animator->SetController(UnitController());
    animator->SetFloat("AttackSpeed", 3.0f);
    animator->SetTrigger("Kill");
    Step();
    ASSERT_TRUE(animator->IsInState("Death"));
    object->SetActive(false);
    // If reactivation kept this trigger, the any-state transition would send the unit straight
    // back to Death in the next frame. Triggers are dropped on re-enabling while floats survive.
    animator->SetTrigger("Kill");  // left over from the last life
    object->SetActive(true);
    Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeed"), 3.0f);
}

TEST_F(AnimatorTest, UnknownNamesAreReportedOnceAndChangeNothing) {
    animator->SetController(UnitController());
    LogCapture log;
    animator->SetTrigger("Atack");
    animator->SetTrigger("Atack");
    animator->SetFloat("Sped", 4.0f);
    // Reading the misspelled float gives 0 and shares its one report with the failed SetFloat
    // above.
    EXPECT_FLOAT_EQ(animator->GetFloat("Sped"), 0.0f);
    animator->SetFloat("Speed", std::numeric_limits<float>::quiet_NaN());
    animator->SetSpeed(-1.0f);
    animator->Play("Fly");
    Step(3);

    EXPECT_TRUE(log.HasError("trigger \"Atack\" is not used by controller \"Unit\""));
    EXPECT_TRUE(log.HasError("float parameter \"Sped\""));
    EXPECT_TRUE(log.HasError("float \"Speed\" must be finite"));
    EXPECT_TRUE(log.HasError("speed must be finite and not negative"));
    EXPECT_TRUE(log.HasError("\"Fly\" is not a state"));
    EXPECT_TRUE(log.HasError("'Knight'"));
    // The other three are the NaN float, the negative speed and the unknown state. Each refused
    // call leaves the old value in place, which the checks below confirm.
    EXPECT_EQ(log.Errors().size(), 5u);  // "Atack" and "Sped" once each
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    EXPECT_FLOAT_EQ(animator->speed(), 1.0f);
}

TEST_F(AnimatorTest, EventNobodyBoundIsReportedOnceAndOthersStillFire) {
    UseLoop({{0.25f, "AttackAnimCallback"}, {0.5f, "Hit"}});
    LogCapture log;
    Step(1, 3.0f);
    // Three loops pass the unbound event three times, yet it is reported once and does not hold up
    // the bound event after it.
    EXPECT_EQ(listener->Count("Hit"), 3);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.HasError("animation event \"AttackAnimCallback\" of state \"Loop\" has no bound handler"));
}

TEST_F(AnimatorTest, WithoutControllerCallsAreReportedAndHarmless) {
    LogCapture log;
    animator->SetTrigger("Attack");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    Step(3);
    EXPECT_TRUE(log.HasError("without a controller"));
    EXPECT_EQ(animator->currentStateName(), "");
}

TEST_F(AnimatorTest, HandlerThatDisablesTheAnimatorStopsTheRestOfThePass) {
    UseLoop({{0.5f, "Stop"}});
    int calls = 0;
    animator->BindEvent("Stop", Delegate<void()>([&] {
                            ++calls;
                            animator->SetEnabled(false);
                        }));
    Step(1, 5.0f);  // five loops in one frame
    // Five Hit times lie in this frame, but the pass looks at the enabled state again after the
    // handler returns and drops the other four.
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimatorTest, HandlerThatDestroysTheObjectIsSafe) {
    UseLoop({{0.5f, "Die"}});
    int calls = 0;
    animator->BindEvent("Die", Delegate<void()>([&] {
                            ++calls;
                            World::Destroy(object);
                        }));
    Step(1, 3.0f);
    Step(2);
    // The count is left open above one: what matters is that the pass survives its object being
    // destroyed from inside a handler, and that the object is gone afterwards.
    EXPECT_GE(calls, 1);
    EXPECT_EQ(World::Find("Knight"), nullptr);
}

TEST_F(AnimatorTest, HandlerThatThrowsIsLoggedAndLaterEventsStillCome) {
    UseLoop({{0.25f, "Boom"}, {0.5f, "Hit"}});
    animator->BindEvent("Boom", Delegate<void()>([] { throw std::runtime_error("kaboom"); }));
    LogCapture log;
    Step(1, 0.6f);
    EXPECT_TRUE(log.HasError("kaboom"));
    // Boom at 0.25 and Hit at 0.5 fall in the same 0.6 s frame, so the exception must be caught
    // per handler and not end the pass.
    EXPECT_EQ(listener->Count("Hit"), 1);
}

TEST_F(AnimatorTest, HandlersOfDestroyedReceiversAreSkipped) {
    UseLoop({{0.5f, "Hit"}});
    auto& other = World::CreateGameObject("Other").AddComponent<Listener>();
    // Adds a second handler to Hit beside the one from SetUp. Its receiver is destroyed before the
    // event fires, so the call must be skipped without losing the first handler.
    animator->BindEvent("Hit", Delegate<void()>(&other, &Listener::Hit));
    World::DestroyImmediate(&other.gameObject());
    Step(1, 0.6f);
    EXPECT_EQ(listener->Count("Hit"), 1);
}

TEST_F(AnimatorTest, UnbindEventRemovesOneHandler) {
    UseLoop({{0.5f, "Hit"}});
    // Handlers are matched by value: a new Delegate built from the same object and method finds
    // the bound one. The second attempt returns false because nothing is left to remove.
    EXPECT_TRUE(animator->UnbindEvent("Hit", Delegate<void()>(listener, &Listener::Hit)));
    EXPECT_FALSE(animator->UnbindEvent("Hit", Delegate<void()>(listener, &Listener::Hit)));
    LogCapture log;
    Step(1, 0.6f);
    EXPECT_EQ(listener->Count("Hit"), 0);
    EXPECT_TRUE(log.Errors().empty());  // the name is known, just nobody listens
}

TEST_F(AnimatorTest, SurvivesEngineResetAndWorksAfterwards) {
    UseLoop({{0.5f, "Hit"}});
    Step(1, 0.6f);
    Engine::Reset();
    // Object, components and controller are all built anew after the reset, and the fixture's own
    // pointers are left alone.
    auto& fresh = World::CreateGameObject("Fresh");
    auto& a = fresh.AddComponent<Animator>();
    auto& l = fresh.AddComponent<Listener>();
    a.BindEvent("Hit", Delegate<void()>(&l, &Listener::Hit));
    auto c = std::make_shared<AnimatorController>("Loop");
    c->AddState("Loop", {"loop", 1.0f, true, {{0.5f, "Hit"}}});
    a.SetController(c);
    Step(1, 0.6f);
    EXPECT_EQ(l.Count("Hit"), 1);
}

TEST(AnimatorController, DefinitionErrorsNameTheControllerAndThePart) {
    struct Case {
        const char* fragment;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*define)(AnimatorController&);
    };
    const Case cases[] = {
        {"\"Nowhere\" is not a state", [](AnimatorController& c) { c.AddTransition("Idle", "Nowhere"); }},
        {"must have a positive length", [](AnimatorController& c) { c.AddState("Zero", {"zero", 0.0f, true}); }},
        {"normalised time in 0..1", [](AnimatorController& c) { c.AddState("Late", {"late", 1.0f, false, {{1.5f, "X"}}}); }},
        {"is not a declared float", [](AnimatorController& c) { c.AddState("Run", {"run", 1.0f, true}).SpeedParameter("Pace"); }},
        {"\"Pace\" is not a declared float", [](AnimatorController& c) { c.AddTransition("Idle", "Idle").WhenGreater("Pace", 1); }},
        {"state \"Idle\" is declared twice", [](AnimatorController& c) { c.AddState("Idle", {"idle", 1.0f, true}); }},
        {"\"Speed\" is a float, not a trigger", [](AnimatorController& c) { c.AddTransition("Idle", "Idle").OnTrigger("Speed"); }},
        {"float \"Speed\" is declared twice", [](AnimatorController& c) { c.AddFloat("Speed"); }},
        {"exit time must be finite", [](AnimatorController& c) { c.AddTransition("Idle", "Idle").AtExitTime(-1.0f); }},
    };
    for (const Case& k : cases) {
        // Each case gets a new controller with one float and one state, so the error comes from
        // that case's own mistake. The "declared twice" cases rely on these two names being
        // present.
        AnimatorController c("Test");
        c.AddFloat("Speed");
        c.AddState("Idle", {"idle", 1.0f, true});
        try {
            k.define(c);
            // Reached when the definition was accepted. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "no error for: " << k.fragment;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(k.fragment), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("\"Test\""), std::string::npos) << e.what();
        }
    }
}

}  // namespace
