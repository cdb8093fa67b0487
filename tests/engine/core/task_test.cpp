/*
 * Tests tasks, whose delays are given in milliseconds and run on the engine clock, independent of
 * time scale and of whether the object is active. A task started through a behaviour ends with its
 * owner, while one started through Tasks::Run has no owner and lasts until it finishes or is
 * cancelled. Tests step frames of a chosen length and read the resume frame from the journal.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

std::vector<std::string> journal;

class Reloader : public Behaviour {
public:
    void Update() override { journal.push_back("Update"); }

    Task Reload(int ms) {
        journal.push_back("reload starts");
        co_await Tasks::Delay(ms);
        journal.push_back("reloaded at " + std::to_string(Time::frameCount()));
    }
    Task Twice(int ms) {
        co_await Reload(ms);
        co_await Reload(ms);
        journal.push_back("twice done");
    }
    Task Negative() { co_await Tasks::Delay(-5); }
};

class TaskTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
        reloader = &World::CreateGameObject("Castle").AddComponent<Reloader>();
        // Keeps Update out of the journal; the delays run on regardless.
        reloader->SetEnabled(false);
    }
    Reloader* reloader = nullptr;
};

}  // namespace

TEST_F(TaskTest, DelayResumesAtTheStartOfTheFrameWhenDue) {
    reloader->SetEnabled(true);
    reloader->StartTask(reloader->Reload(250));
    // Two steps of 0.125 s add up to exactly 250 ms. In frame 2 the task resumes ahead of Update,
    // whereas a routine's NextFrame resumes after it.
    Step(2, 0.125f);
    EXPECT_EQ(journal, (std::vector<std::string>{"reload starts", "Update", "reloaded at 2", "Update"}));
}

TEST_F(TaskTest, DelayIgnoresTimeScaleAndDeactivation) {
    Time::SetTimeScale(0.0f);
    reloader->StartTask(reloader->Reload(1000));
    reloader->gameObject().SetActive(false);
    // 59 frames of 1/60 s make about 983 ms, just short of the delay; the sixtieth reaches it.
    Step(59, 1.0f / 60.0f);
    EXPECT_EQ(journal.size(), 1u);
    Step(1, 1.0f / 60.0f);
    EXPECT_EQ(journal.back(), "reloaded at 60");
}

TEST_F(TaskTest, DestroyingTheOwnerCancelsItsTasks) {
    TaskHandle h = reloader->StartTask(reloader->Reload(100));
    EXPECT_TRUE(Tasks::IsRunning(h));
    World::Destroy(&reloader->gameObject());
    Step(20);
    EXPECT_EQ(journal, (std::vector<std::string>{"reload starts"}));
    EXPECT_FALSE(Tasks::IsRunning(h));
    EXPECT_EQ(RoutineScheduler::taskCount(), 0u);
}

TEST_F(TaskTest, NestedTasksRunInSequence) {
    reloader->StartTask(reloader->Twice(100));
    Step(30, 0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"reload starts", "reloaded at 10", "reload starts", "reloaded at 20",
                                                 "twice done"}));
}

TEST_F(TaskTest, ATaskWithoutOwnerOutlivesObjectsAndCanBeCancelled) {
    int fired = 0;
    // Captures nothing and takes parameters instead: those are copied into the coroutine frame,
    // while captures would stay in the lambda object.
    auto countdown = [](int ms, int* counter) -> Task {
        co_await Tasks::Delay(ms);
        ++*counter;
    };
    Tasks::Run(countdown(100, &fired));
    TaskHandle cancelled = Tasks::Run(countdown(100, &fired));
    World::DestroyImmediate(&reloader->gameObject());
    Tasks::Cancel(cancelled);
    Step(20, 0.01f);
    EXPECT_EQ(fired, 1);
}

// The error appears without a single step, as the delay is checked when the task first runs.
TEST_F(TaskTest, ANegativeDelayIsAnError) {
    LogCapture log;
    reloader->StartTask(reloader->Negative());
    EXPECT_TRUE(log.HasError("Tasks::Delay: milliseconds is negative"));
    EXPECT_EQ(RoutineScheduler::taskCount(), 0u);
}

TEST_F(TaskTest, WallClockModeKeepsTheReading) {
    // Ten steps of 0.5 s bring the clock to 5 s, a reading that both mode switches must not turn
    // back.
    Step(10, 0.5f);
    Clock::SetMode(ClockMode::Wall);
    EXPECT_GE(Clock::Now(), 5.0);
    Clock::SetMode(ClockMode::Stepped);
    EXPECT_GE(Clock::Now(), 5.0);
    Engine::Reset();
    EXPECT_EQ(Clock::mode(), ClockMode::Stepped);
    EXPECT_EQ(Clock::Now(), 0.0);
}
