/*
 * Checks the easing curves on their own, then runs tweens on transforms and plain floats through
 * start, delay, completion, kill and loss of their target. A tween is created by a static call,
 * refined by chained setters and advanced by Step; the returned handle reports whether it is still
 * active. TweenTest supplies one object to move and a completion counter. Creating a tween does
 * not move its target, so the tests look at values after a Step or a Kill.
 */
#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/tween.h"
#include "engine/core/delegate.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TweenEase, CurvesStartAtZeroEndAtOneAndBendAsNamed) {
    struct Case {
        Ease ease;
        float atHalf;
        float atQuarter;
    };
    // The sine and cosine of 45 degrees, which the sine curves reach at half time. At a quarter
    // the angle is pi/8, hence the 0.125 factors in the table.
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.25f},          {Ease::InQuad, 0.25f, 0.0625f},
        {Ease::OutQuad, 0.75f, 0.4375f},      {Ease::InOutQuad, 0.5f, 0.125f},
        {Ease::InCubic, 0.125f, 0.015625f},   {Ease::OutCubic, 0.875f, 0.578125f},
        {Ease::InOutCubic, 0.5f, 0.0625f},    {Ease::InSine, 1.0f - s, 1.0f - std::cos(0.125f * 3.14159265f)},
        {Ease::OutSine, s, std::sin(0.125f * 3.14159265f)}, {Ease::InOutSine, 0.5f, 0.5f * (1.0f - s)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_FLOAT_EQ(Tween::Evaluate(c.ease, 0.0f), 0.0f);
        // The end gets a tolerance where the start does not, because the sine curves reach 1
        // through rounded trigonometry.
        EXPECT_NEAR(Tween::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(Tween::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_NEAR(Tween::Evaluate(c.ease, 0.25f), c.atQuarter, 1e-5f);
        EXPECT_FLOAT_EQ(Tween::Evaluate(c.ease, -1.0f), 0.0f);  // clamped
        EXPECT_NEAR(Tween::Evaluate(c.ease, 2.0f), 1.0f, 1e-6f);
    }
}

class TweenTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = &World::CreateGameObject("Camera");
    }
    Transform& t() { return object->transform(); }
    GameObject* object = nullptr;
    int completions = 0;
    // The delegate captures the fixture, so the count lives in completions and can be shared by
    // several tweens.
    Delegate<void()> CountCompletion() {
        return Delegate<void()>([this] { ++completions; });
    }
};

TEST_F(TweenTest, MoveEasesOutQuadByDefaultAndEndsExactlyOnTarget) {
    t().SetPosition({0, 0, 0});
    Tween tween = Tween::Move(t(), {10, 0, -20}, 1.0f).OnComplete(CountCompletion());
    Step(5, 0.1f);
    // Out-quad at t is 1 - (1 - t)^2, so 0.5 gives 0.75: 7.5 of 10 and -15 of -20.
    ExpectNear(t().position(), Vector3{7.5f, 0, -15.0f});  // out-quad at half time is 3/4 of the way
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-5f);
    Step(6, 0.1f);
    // Exact equality holds because the last step writes the target itself instead of an
    // interpolated value; 1.1 s have passed, beyond the duration.
    EXPECT_EQ(t().position(), (Vector3{10, 0, -20}));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 1);
    Step(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LongFrameLandsOnTheEndValue) {
    Tween::LocalMove(t(), {1, 2, 3}, 0.5f).SetEase(Ease::InCubic).OnComplete(CountCompletion());
    Step(1, 3.0f);
    // One 3 s frame overshoots the 0.5 s duration, yet the value is clamped to the end and
    // completion runs once.
    EXPECT_EQ(t().localPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompleting) {
    Tween tween = Tween::Scale(t(), {3, 3, 3}, 1.0f).SetEase(Ease::Linear).OnComplete(CountCompletion());
    Step(5, 0.1f);
    tween.Kill();
    Step(10, 0.1f);
    // Linear from the initial scale of 1 to 3 is 2 at half time, and the ten steps after Kill do
    // not change it.
    ExpectNear(t().localScale(), Vector3{2, 2, 2});
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
    tween.Kill(true);  // an ended handle does nothing
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCompletes) {
    Tween tween = Tween::Move(t(), {4, 0, 0}, 1.0f).OnComplete(CountCompletion());
    Step(2, 0.1f);
    // After 0.2 s the tween is far from its end, so the target position comes from Kill(true)
    // itself, which also runs the completion without waiting for a step.
    tween.Kill(true);
    EXPECT_EQ(t().position(), (Vector3{4, 0, 0}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TargetDestroyedMidwayEndsTheTweenQuietly) {
    Tween tween = Tween::Move(t(), {4, 0, 0}, 1.0f).OnComplete(CountCompletion());
    Step(2, 0.1f);
    World::Destroy(object);
    Step(20, 0.1f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    // The tween is removed from the active list and not just skipped, and its completion does not
    // run.
    EXPECT_EQ(Tween::activeCount(), 0u);
}

TEST_F(TweenTest, ScaledByDefaultUnscaledOnRequest) {
    Time::SetTimeScale(0.0f);
    auto& other = World::CreateGameObject("Other").transform();
    Tween::Move(t(), {1, 0, 0}, 0.5f);
    // SetUpdate(true) makes this tween follow unscaled time. The 40 steps are 2 s of it, enough to
    // finish, while the scaled tween gets no time at all.
    Tween::Move(other, {1, 0, 0}, 0.5f).SetUpdate(true);
    Step(40, 0.05f);
    EXPECT_EQ(t().position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(other.position(), (Vector3{1, 0, 0}));
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenItStarts) {
    Tween::Move(t(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(4, 0.1f);
    EXPECT_EQ(t().position(), (Vector3{0, 0, 0}));
    t().SetPosition({6, 0, 0});  // moved while the tween waits
    Step(2, 0.1f);               // 0.1 s into the tween
    // The way is measured from 6 to 10, so a tenth of it gives 6.4. A start value taken at
    // creation would give 1.0.
    ExpectNear(t().position(), Vector3{6.4f, 0, 0}, 1e-3f);
}

TEST_F(TweenTest, TweenStartedByOnCompleteRunsAtItsOwnPace) {
    // The finished tween's slot is reused at once; the new tween must still step once a frame.
    float value = -1.0f;
    Tween second;
    Tween::Float(0, 1, 0.1f, Delegate<void(float)>([](float) {})).OnComplete(Delegate<void()>([&] {
        second = Tween::Float(0, 1, 1.0f, Delegate<void(float)>([&](float v) { value = v; })).SetEase(Ease::Linear);
    }));
    Step(1, 0.1f);
    ASSERT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(value, -1.0f);  // not stepped in the frame it was made
    Step(5, 0.1f);
    // Five steps of 0.1 s give 0.5. A tween stepped twice per frame would already be at 1.0.
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, FloatLinkedToADestroyedObjectStops) {
    std::vector<float> seen;
    Tween tween = Tween::Float(0, 10, 1.0f, Delegate<void(float)>([&](float v) { seen.push_back(v); })).SetLink(*object);
    Step(2, 0.1f);
    World::Destroy(object);
    Step(20, 0.1f);
    EXPECT_FALSE(tween.IsActive());
    // Two steps ran before the destruction, and one further call is tolerated. The value must not
    // reach 10, since losing the link does not complete the tween.
    EXPECT_LE(seen.size(), 3u);
    ASSERT_FALSE(seen.empty());
    EXPECT_LT(seen.back(), 10.0f);
}

TEST_F(TweenTest, SetterThatKillsItsOwnTweenIsSafe) {
    // Declared before the assignment because the setter captures it by reference. That works since
    // the setter does not run until the first Step, when the handle is already filled in.
    Tween tween;
    int calls = 0;
    tween = Tween::Float(0, 1, 1.0f, Delegate<void(float)>([&](float) {
                ++calls;
                tween.Kill(true);
            })).OnComplete(CountCompletion());
    Step(3, 0.1f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 1);
    // The Kill(true) inside the second call must do nothing, or the setter would call itself
    // without end.
    EXPECT_EQ(calls, 2);  // the step's call, then the final value of Kill(true)
}

TEST_F(TweenTest, ZeroDurationEndsAtTheNextStepAndBadArgumentsThrow) {
    Tween::Move(t(), {2, 0, 0}, 0.0f).OnComplete(CountCompletion());
    // Even with a duration of 0 the move waits for the next step, so a caller can still chain
    // settings and a completion.
    EXPECT_EQ(t().position(), (Vector3{0, 0, 0}));
    Step();
    EXPECT_EQ(t().position(), (Vector3{2, 0, 0}));
    EXPECT_EQ(completions, 1);

    EXPECT_THROW(Tween::Move(t(), {}, -1.0f), std::invalid_argument);
    EXPECT_THROW(Tween::Move(t(), {}, std::nanf("")), std::invalid_argument);
    EXPECT_THROW(Tween::Float(0, 1, 1.0f, nullptr), std::invalid_argument);
    EXPECT_THROW(Tween::Move(t(), {}, 1.0f).SetDelay(-2.0f), std::invalid_argument);
}

TEST_F(TweenTest, KillAllOfATransformLeavesOthersRunning) {
    auto& other = World::CreateGameObject("Other").transform();
    Tween::Move(t(), {1, 0, 0}, 1.0f);
    Tween::Scale(t(), {2, 2, 2}, 1.0f);
    Tween kept = Tween::Move(other, {1, 0, 0}, 1.0f);
    // The count returned covers the tweens of this one transform: the move and the scale, but not
    // the tween of the other object.
    EXPECT_EQ(Tween::KillAll(t()), 2);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(Tween::activeCount(), 1u);
}

TEST_F(TweenTest, EngineResetDropsEveryTween) {
    Tween tween = Tween::Move(t(), {1, 0, 0}, 1.0f).OnComplete(CountCompletion());
    Engine::Reset();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tween::activeCount(), 0u);
    // A tween that survived the reset would get the chance to complete here; dropping it must not
    // run its completion.
    Step(100);
    EXPECT_EQ(completions, 0);
}

}  // namespace
