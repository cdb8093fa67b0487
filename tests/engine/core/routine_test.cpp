/*
 * Tests coroutines that a behaviour starts on itself, from the first stretch of code to the
 * release of the coroutine frame. The routines of Runner write what they reach into a shared
 * journal, and a test starts one or more, advances frames with Step, then compares the journal,
 * the tick counter or the scheduler's count. Since Update and LateUpdate write to the same
 * journal, the order of entries shows at which point of a frame a routine resumed. The fixture
 * empties the journal before each test, and tests that want routine entries alone disable the
 * behaviour, which does not stop its routines.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

std::vector<std::string> journal;

// Sets a flag when the routine frame holding it is destroyed.
struct FrameProbe {
    bool* destroyed;
    ~FrameProbe() { *destroyed = true; }
};

class Runner : public Behaviour {
public:
    void Update() override { journal.push_back("Update"); }
    void LateUpdate() override { journal.push_back("LateUpdate"); }

    Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            journal.push_back("frame " + std::to_string(i));
            co_await NextFrame();
        }
        journal.push_back("frames done");
    }
    // The frame number goes out through a pointer because the body finishes long after the call
    // that created it has returned. The target must therefore live until the routine resumes or is
    // stopped.
    Routine Scaled(float seconds, int* resumedAt) {
        co_await WaitForSeconds(seconds);
        *resumedAt = Time::frameCount();
    }
    Routine Realtime(float seconds, int* resumedAt) {
        co_await WaitForSecondsRealtime(seconds);
        *resumedAt = Time::frameCount();
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame();
        journal.push_back("end of frame");
    }
    // Reads the flag through a pointer so that a test can flip it between frames. Once it turns
    // true the first wait ends and the second begins with the flag still true, so a later change
    // back to false is needed to finish.
    Routine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        journal.push_back("until");
        co_await WaitWhile([flag] { return *flag; });
        journal.push_back("while");
    }
    // The label is read again after the wait, so its text must outlive the routine. The string
    // literals passed by Parent do.
    Routine Child(const char* label) {
        journal.push_back(std::string(label) + " begins");
        co_await NextFrame();
        journal.push_back(std::string(label) + " ends");
    }
    Routine Parent() {
        journal.push_back("parent begins");
        co_await Child("child");
        journal.push_back("parent resumes");
        co_await Child("second");
        journal.push_back("parent ends");
    }
    // Has no end of its own, so it goes away only by being stopped. The probe is a local of the
    // coroutine frame, hence its destructor reports the moment when the suspended frame is
    // released.
    Routine Forever(bool* destroyed) {
        FrameProbe probe{destroyed};
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    // The stop arrives while this very body is running, and even before StartCoroutine has
    // returned. The frame must stay alive until the next co_await, which is why "after stop" is
    // still written.
    Routine StopsItself() {
        StopAllCoroutines();
        journal.push_back("after stop");
        co_await NextFrame();
        journal.push_back("never");
    }
    // Waits once before throwing, so the exception comes out while a frame is being stepped and
    // not inside StartCoroutine.
    Routine Fails() {
        co_await NextFrame();
        throw std::runtime_error("bad wave");
    }
    Routine HidesOwnObject() {
        co_await NextFrame();
        gameObject().SetActive(false);
        journal.push_back("hid");
        co_await NextFrame();
        journal.push_back("never");
    }
    // The predicate stops the routine and then reports success. The stop has to win: a true result
    // must not resume a routine that was stopped during the check.
    Routine StopsFromItsPredicate() {
        co_await WaitUntil([this] {
            StopAllCoroutines();
            return true;
        });
        journal.push_back("never");
    }
    Routine PredicateFails() {
        // The explicit bool return type is needed because a lambda that only throws would
        // otherwise be deduced to return void.
        co_await WaitUntil([]() -> bool { throw std::runtime_error("no target"); });
        journal.push_back("never");
    }
    int ticks = 0;
};

class RoutineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
        runner = &World::CreateGameObject("Runner").AddComponent<Runner>();
    }
    Runner* runner = nullptr;
    // Outlive the routines that point at them (the fixture resets the engine first).
    bool destroyed = false, aGone = false, bGone = false;
};

}  // namespace

// "frame 0" is written inside StartCoroutine. In the first step the routine resumes between Update
// and LateUpdate, in the second it finishes at the same point, and the third shows that nothing of
// it is left.
TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenOncePerFrameAfterUpdate) {
    runner->StartCoroutine(runner->Frames(2));
    EXPECT_EQ(journal, (std::vector<std::string>{"frame 0"}));
    Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"frame 0", "Update", "frame 1", "LateUpdate", "Update",
                                                 "frames done", "LateUpdate", "Update", "LateUpdate"}));
}

TEST_F(RoutineTest, WaitForEndOfFrameResumesAfterLateUpdate) {
    runner->StartCoroutine(runner->EndOfFrame());
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Update", "LateUpdate", "end of frame"}));
}

TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleAndRealtimeWaitsDoNot) {
    struct Case {
        float timeScale;
        float dt;
        int expectScaledFrame;  // 0: still waiting after 20 frames
        int expectRealFrame;
    };
    // A wait of 0.3 s takes three frames of 0.1 s. At scale 2 each frame counts as 0.2 s, so two
    // are enough, and at scale 0 scaled time never advances. With 1/60 s per frame it takes 18.
    // Rounding in the float sums must not cost an extra frame.
    const Case cases[] = {
        {1.0f, 0.1f, 3, 3},
        {2.0f, 0.1f, 2, 3},
        {0.0f, 0.1f, 0, 3},
        {1.0f, 1.0f / 60.0f, 18, 18},
    };
    for (const Case& c : cases) {
        // Starts the frame count and the time scale afresh for each case. It also destroys the
        // fixture's runner, so the loop uses its own.
        Engine::Reset();
        auto& r = World::CreateGameObject("R").AddComponent<Runner>();
        Time::SetTimeScale(c.timeScale);
        int scaledAt = 0, realAt = 0;
        r.StartCoroutine(r.Scaled(0.3f, &scaledAt));
        r.StartCoroutine(r.Realtime(0.3f, &realAt));
        Step(20, c.dt);
        EXPECT_EQ(scaledAt, c.expectScaledFrame) << "scale " << c.timeScale << " dt " << c.dt;
        EXPECT_EQ(realAt, c.expectRealFrame) << "scale " << c.timeScale << " dt " << c.dt;
    }
}

TEST_F(RoutineTest, ZeroSecondWaitStillYieldsAFrame) {
    // Starts at -1 so that a resume inside StartCoroutine would show as a changed value.
    int at = -1;
    runner->StartCoroutine(runner->Scaled(0.0f, &at));
    EXPECT_EQ(at, -1);
    Step();
    EXPECT_EQ(at, 1);
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileCheckTheirPredicateEachFrame) {
    bool flag = false;
    runner->StartCoroutine(runner->Until(&flag));
    Step(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "until"), 0);
    flag = true;
    Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "until"), 1);
    Step(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "while"), 0);
    flag = false;
    Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "while"), 1);
}

// The journal proves the order of the nested calls but not the frame of each entry; three steps
// leave enough room for both children to finish.
TEST_F(RoutineTest, NestedRoutineRunsInPlaceAndResumesItsCaller) {
    runner->SetEnabled(false);  // keep Update out of the journal
    RoutineHandle h = runner->StartCoroutine(runner->Parent());
    Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent resumes",
                                                 "second begins", "second ends", "parent ends"}));
    EXPECT_FALSE(RoutineScheduler::IsRunning(h));
}

// The tick count is 1 from the start plus 2 from the steps, so 3. It stays 3 after reactivation,
// because a stopped routine is not revived with its object.
TEST_F(RoutineTest, DisablingTheBehaviourKeepsRoutinesDeactivatingStopsThem) {
    runner->StartCoroutine(runner->Forever(&destroyed));
    runner->SetEnabled(false);
    Step(2);
    EXPECT_EQ(runner->ticks, 3);
    runner->gameObject().SetActive(false);
    EXPECT_TRUE(destroyed) << "the routine's frame is released at once";
    runner->gameObject().SetActive(true);
    Step(2);
    EXPECT_EQ(runner->ticks, 3);
    EXPECT_EQ(RoutineScheduler::routineCount(), 0u);
}

// Zero ticks also show that calling Forever merely creates the routine; its body does not run
// until StartCoroutine accepts it.
TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    runner->gameObject().SetActive(false);
    LogCapture log;
    RoutineHandle h = runner->StartCoroutine(runner->Forever(&destroyed));
    EXPECT_FALSE(h);
    EXPECT_EQ(runner->ticks, 0);
    EXPECT_EQ(RoutineScheduler::routineCount(), 0u);
    EXPECT_TRUE(log.HasError("Runner"));
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    runner->StartCoroutine(runner->Forever(&destroyed));
    World::Destroy(&runner->gameObject());
    Step();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(RoutineScheduler::routineCount(), 0u);
}

// A handle alone gives no right to stop a routine: the call through another behaviour leaves it
// running, and only the owner's call ends it.
TEST_F(RoutineTest, StopCoroutineStopsOnlyThatRoutineOfItsOwner) {
    RoutineHandle a = runner->StartCoroutine(runner->Forever(&aGone));
    RoutineHandle b = runner->StartCoroutine(runner->Forever(&bGone));
    auto& stranger = World::CreateGameObject("Stranger").AddComponent<Runner>();
    stranger.StopCoroutine(a);
    EXPECT_TRUE(RoutineScheduler::IsRunning(a));
    runner->StopCoroutine(a);
    EXPECT_TRUE(aGone);
    EXPECT_FALSE(bGone);
    EXPECT_FALSE(RoutineScheduler::IsRunning(a));
    EXPECT_TRUE(RoutineScheduler::IsRunning(b));
    runner->StopCoroutine(a);  // already stopped: ignored
}

TEST_F(RoutineTest, ARoutineThatStopsItselfRunsToItsNextWait) {
    runner->SetEnabled(false);
    runner->StartCoroutine(runner->StopsItself());
    Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"after stop"}));
    EXPECT_EQ(RoutineScheduler::routineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
    runner->SetEnabled(false);
    runner->StartCoroutine(runner->HidesOwnObject());
    Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"hid"}));
    EXPECT_EQ(RoutineScheduler::routineCount(), 0u);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndStopped) {
    LogCapture log;
    runner->StartCoroutine(runner->Fails());
    Step(2);
    EXPECT_TRUE(log.HasError("bad wave"));
    EXPECT_EQ(RoutineScheduler::routineCount(), 0u);
}

TEST_F(RoutineTest, APredicateMayStopItsRoutineOrFail) {
    runner->SetEnabled(false);
    LogCapture log;
    runner->StartCoroutine(runner->StopsFromItsPredicate());
    // Needs a separate owner, since StopAllCoroutines in the first predicate would otherwise end
    // the failing routine too.
    auto& other = World::CreateGameObject("Other").AddComponent<Runner>();
    other.SetEnabled(false);
    other.StartCoroutine(other.PredicateFails());
    Step(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.HasError("no target"));
    EXPECT_EQ(RoutineScheduler::routineCount(), 0u);
}
