/*
 * Drives the whole engine frame by frame and checks the order of its steps, the fixed-step count,
 * the clocks and what a reset restores. Recording systems and a recording behaviour append to one
 * shared journal, which a test compares with the expected sequence. The journal is cleared at
 * set-up and again after warm-up frames, so a comparison covers only the frames of interest.
 * Registered systems survive an engine reset and therefore have to be unregistered at tear-down.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input_source.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

std::vector<std::string> journal;

// Records the hooks of the phase it stands for.
class RecordingSystem : public EngineSystem {
public:
    explicit RecordingSystem(std::string label) : label_(std::move(label)) {}
    void AfterFixedStep() override { Note("AfterFixedStep"); }
    void Update() override { Note("Update"); }
    void Render() override { Note("Render"); }
    void Reset() override { ++resets; }
    int resets = 0;

private:
    // Keeps one hook per label, so the journal is not flooded by hooks the phase does not stand
    // for. "physics" passes only AfterFixedStep and "render" only Render; for any other label,
    // such as "animation", both comparisons hold only on Update, giving "animation.Update".
    void Note(const char* hook) {
        if ((label_ == "physics") == (std::string(hook) == "AfterFixedStep") &&
            (label_ == "render") == (std::string(hook) == "Render"))
            journal.push_back(label_ + "." + hook);
    }
    std::string label_;
};

// Logs its own hooks and starts two endless coroutines and an endless task, so the journal also
// shows where in the frame each kind of continuation resumes.
class RecordingBehaviour : public Behaviour {
public:
    void Start() override {
        journal.push_back("Start");
        StartCoroutine(NextFrameRoutine());
        StartCoroutine(EndOfFrameRoutine());
        StartTask(DelayTask());
    }
    void FixedUpdate() override { journal.push_back("FixedUpdate"); }
    void Update() override {
        journal.push_back(Input::GetMouseButtonDown(0) ? "Update(mouse down)" : "Update");
        // Destruction is deferred: LateUpdate and the end-of-frame routine still run in this
        // frame, and OnDisable and OnDestroy come after them.
        if (++updates == 2) World::Destroy(&gameObject());
    }
    void LateUpdate() override { journal.push_back("LateUpdate"); }
    void OnDisable() override { journal.push_back("OnDisable"); }
    void OnDestroy() override { journal.push_back("OnDestroy"); }

private:
    int updates = 0;
    Routine NextFrameRoutine() {
        for (;;) {
            co_await NextFrame();
            journal.push_back("routine");
        }
    }
    Routine EndOfFrameRoutine() {
        for (;;) {
            co_await WaitForEndOfFrame();
            journal.push_back("end-of-frame routine");
        }
    }
    Task DelayTask() {
        for (;;) {
            // A zero delay still yields until the following frame. Without that suspension the
            // endless loop would never return control.
            co_await Tasks::Delay(0);
            journal.push_back("task");
        }
    }
};

class EngineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
    }
    void TearDown() override {
        // Engine::Reset keeps registrations, so a system left here would go on recording into
        // later tests.
        for (auto& s : systems) Engine::UnregisterSystem(*s);
        SceneRegistry::Clear();
        EngineFixture::TearDown();
    }
    std::shared_ptr<RecordingSystem> AddSystem(std::string label, SystemOrder order) {
        auto s = std::make_shared<RecordingSystem>(std::move(label));
        Engine::RegisterSystem(s, order);
        systems.push_back(s);
        return s;
    }
    std::vector<std::shared_ptr<RecordingSystem>> systems;
};

}  // namespace

TEST_F(EngineTest, FrameRunsItsStepsInOrder) {
    // Registered out of order; the frame runs them by their place.
    AddSystem("render", SystemOrder::Render);
    AddSystem("physics", SystemOrder::Physics);
    AddSystem("animation", SystemOrder::Animation);
    SceneRegistry::Register("Arena", [] {
        World::CreateGameObject("Recorder").AddComponent<RecordingBehaviour>();
        journal.push_back("scene built");
    });
    auto input = std::make_shared<ScriptedInputSource>();
    Input::SetSource(input);
    SceneManager::LoadSceneAsync("Arena");
    // Stops one frame short of the scene's arrival. The registered systems already ran in these
    // frames, hence the clear that follows.
    Step(SceneManager::kLoadFrames - 1, 0.02f);
    journal.clear();

    // Tapped right before the frame under test, because the press must be visible to that frame's
    // Update.
    input->Tap({1, 1});
    Step(1, 0.02f);  // the scene arrives, starts and runs its first frame
    // Start runs in the arrival frame, ahead of FixedUpdate. The task and the next-frame routine
    // began in Start, so their first entries wait for the second frame.
    const std::vector<std::string> first{
        "scene built", "Start", "FixedUpdate", "physics.AfterFixedStep", "Update(mouse down)", "animation.Update",
        "LateUpdate", "render.Render", "end-of-frame routine"};
    EXPECT_EQ(journal, first);

    journal.clear();
    Step(1, 0.02f);  // the behaviour destroys itself in this frame's Update
    // The task resumes before the fixed step, while the next-frame routine resumes between the
    // behaviour's Update and the animation system.
    const std::vector<std::string> second{
        "task", "FixedUpdate", "physics.AfterFixedStep", "Update", "routine", "animation.Update", "LateUpdate",
        "render.Render", "end-of-frame routine", "OnDisable", "OnDestroy"};
    EXPECT_EQ(journal, second);
}

TEST_F(EngineTest, FixedStepsFollowScaledTimeAndAreCapped) {
    struct Counter : Behaviour {
        void FixedUpdate() override {
            ++steps;
            // Inside a fixed step deltaTime reads as the fixed step, whatever dt the frame was
            // given.
            EXPECT_FLOAT_EQ(Time::deltaTime(), Time::fixedDeltaTime());
        }
        int steps = 0;
    };
    struct Case {
        float timeScale;
        float dt;
        int frames;
        int expectSteps;
    };
    // The fixed step is 0.02 s. Row two owes 0.05, runs 2 steps and keeps 0.01; the next frame has
    // 0.06 and runs 3, making 5. Row three scales 0.04 down to 0.02, which is one step per frame.
    // A zero scale never accumulates anything.
    const Case cases[] = {
        {1.0f, 0.02f, 10, 10},
        {1.0f, 0.05f, 2, 5},   // 0.1 s: the 0.01 left over after frame one is carried
        {0.5f, 0.04f, 4, 4},
        {0.0f, 0.05f, 10, 0},
        {1.0f, 1.0f, 2, 10},   // 50 owed each frame, 5 run, the rest dropped
    };
    for (const Case& c : cases) {
        // Restores the default time scale and discards the previous case's counter and leftover
        // time, so the rows do not affect each other.
        Engine::Reset();
        Time::SetTimeScale(c.timeScale);
        auto& counter = World::CreateGameObject("C").AddComponent<Counter>();
        Step(c.frames, c.dt);
        EXPECT_EQ(counter.steps, c.expectSteps) << "scale " << c.timeScale << " dt " << c.dt;
    }
}

TEST_F(EngineTest, TimeAdvancesScaledAndUnscaled) {
    Time::SetTimeScale(0.5f);
    // Four frames of 0.25 s make 1.0 s unscaled and 0.5 s scaled, and the last scaled delta is
    // 0.125.
    Step(4, 0.25f);
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_THROW(Time::SetTimeScale(-1.0f), std::invalid_argument);
    EXPECT_THROW(Time::SetFixedDeltaTime(0.0f), std::invalid_argument);
    Engine::Reset();
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(EngineTest, BadFrameStepsAndReentryAreRejected) {
    // NaN compares false with everything, so a plain test for negative values would let it
    // through.
    for (float dt : {-0.1f, NAN, INFINITY}) EXPECT_THROW(Engine::Frame(dt), std::invalid_argument) << dt;
    struct Reenters : Behaviour {
        void Update() override { Engine::Frame(0.01f); }
    };
    World::CreateGameObject("Loop").AddComponent<Reenters>();
    LogCapture log;
    // The nested Frame call ends as a logged error and does not escape from Step. The outer frame
    // still completes, so the frame count is 1 and not 2.
    Step();
    EXPECT_TRUE(log.HasError("inside a frame"));
    EXPECT_EQ(Time::frameCount(), 1);
}

TEST_F(EngineTest, ResetRestoresScreenAndNotifiesSystems) {
    auto system = AddSystem("tweens", SystemOrder::Tweens);
    Screen::SetResolution(1920, 1080);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_THROW(Screen::SetResolution(0, 10), std::invalid_argument);
    EXPECT_THROW(Screen::SetSleepTimeout(-3), std::invalid_argument);
    Engine::Reset();
    // The set-up values must differ from the defaults of 1280 by 720, otherwise a reset that did
    // nothing would pass.
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
    EXPECT_EQ(system->resets, 1);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"tweens.Update"})) << "still registered";
}
