/*
 * Runs particle systems through their life cycle and checks time, particle count and state after
 * each phase. Make builds a system from a prefab, and the tests configure it, call Play, Pause,
 * Stop or Clear, and let Step advance simulated time. Most tests use short lifetimes and durations
 * so that emission, ageing and wrapping can be worked out by hand. Settings that a test does not
 * touch keep the defaults listed in BadSettingsAreRefusedWithTheirNameAndTheObject.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/particle_system.h"
#include "engine/core/debug.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

class ParticleSystemTest : public EngineFixture {
protected:
    // Built like a template, so playOnAwake is set before the system wakes.
    ParticleSystem& Make(const char* name = "Effect", bool playOnAwake = false) {
        // The callback sets playOnAwake on the template root, and the instance wakes afterwards.
        // Setting it on the returned system would come too late for the first activation.
        GameObject& go = World::Instantiate(Prefab(name, [playOnAwake](GameObject& root) {
            root.AddComponent<ParticleSystem>().playOnAwake = playOnAwake;
        }));
        return *go.GetComponent<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, StartsStoppedAndPlayRunsTimeAndEmits) {
    auto& ps = Make();
    EXPECT_TRUE(ps.isStopped());
    EXPECT_FALSE(ps.IsAlive());
    Step(10, 0.1f);
    EXPECT_EQ(ps.particleCount(), 0);

    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_TRUE(ps.isEmitting());
    Step(10, 0.1f);
    // Time counts from Play: the ten steps made while stopped add nothing. One second at rate 10
    // gives about 10 particles, with a tolerance of one for rounding at the step edges.
    EXPECT_NEAR(ps.time(), 1.0f, 1e-4f);
    EXPECT_NEAR(ps.particleCount(), 10, 1);  // rate 10 per second, lifetime 5
}

TEST_F(ParticleSystemTest, LoopingTimeWrapsAtTheDuration) {
    auto& ps = Make();
    ps.SetDuration(1.0f);
    ps.Play();
    Step(1, 1.25f);
    EXPECT_TRUE(ps.isPlaying());
    // The overshoot is kept, not cut off: 1.25 s wraps to 0.25. Adding 3.5 gives 3.75, which
    // passes several cycles in one frame and wraps to 0.75.
    EXPECT_NEAR(ps.time(), 0.25f, 1e-5f);
    Step(1, 3.5f);
    EXPECT_NEAR(ps.time(), 0.75f, 1e-4f);
}

TEST_F(ParticleSystemTest, OneShotStopsEmittingAtTheEndAndStopsWhenTheLastParticleDies) {
    auto& ps = Make();
    ps.loop = false;
    ps.SetDuration(1.0f);
    ps.SetStartLifetime(0.5f);
    ps.Play();
    // After 1.2 s emission has ended at 1.0 and time is held there. Particles born after 0.7 s are
    // still within their 0.5 s lifetime, so the system counts as playing.
    Step(12, 0.1f);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());  // particles still in the air
    EXPECT_FLOAT_EQ(ps.time(), 1.0f);
    EXPECT_GT(ps.particleCount(), 0);
    // At 1.7 s even a particle born at 1.0 has died. The system then stops by itself and its time
    // goes back to 0.
    Step(5, 0.1f);
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FLOAT_EQ(ps.time(), 0.0f);
}

TEST_F(ParticleSystemTest, PauseFreezesTimeAndParticlesAndPlayResumes) {
    auto& ps = Make();
    ps.Play();
    Step(5, 0.1f);
    ps.Pause();
    EXPECT_TRUE(ps.isPaused());
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive());
    const float time = ps.time();
    // A copy is needed: a reference would compare the live particles with themselves and hide any
    // movement.
    const std::vector<Particle> before = ps.particles();
    Step(20, 0.1f);
    EXPECT_FLOAT_EQ(ps.time(), time);
    ASSERT_EQ(ps.particles().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ps.particles()[i].position, before[i].position);

    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    Step(1, 0.1f);
    EXPECT_NEAR(ps.time(), time + 0.1f, 1e-5f);
}

TEST_F(ParticleSystemTest, StopLetsParticlesPlayOutAndStopAndClearEndsAtOnce) {
    auto& ps = Make();
    ps.SetStartLifetime(1.0f);
    ps.Play();
    Step(5, 0.1f);
    ps.Stop();
    // Stop rewinds time at once, while the particles already emitted keep the system alive.
    EXPECT_FLOAT_EQ(ps.time(), 0.0f);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.IsAlive());
    const int count = ps.particleCount();
    Step(2, 0.1f);
    EXPECT_LE(ps.particleCount(), count);  // nothing new
    // Together with the two steps before, this is 1.2 s after Stop, longer than the 1 s lifetime,
    // so the last particle is gone and the system stops.
    Step(10, 0.1f);
    EXPECT_TRUE(ps.isStopped());

    ps.Play();
    Step(5, 0.1f);
    ps.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, ClearRemovesParticlesButKeepsPlaying) {
    auto& ps = Make();
    ps.Play();
    Step(5, 0.1f);
    ASSERT_GT(ps.particleCount(), 0);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());
    Step(5, 0.1f);
    EXPECT_GT(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, RewindAndPlayRestartsTheCycleWithItsBurst) {
    auto& ps = Make();
    // With the steady rate at 0, the particles counted below come from the burst alone.
    ps.SetRateOverTime(0.0f);
    ps.burstCount = 3;
    ps.SetDuration(1.0f);
    ps.SetStartLifetime(0.5f);
    ps.Play();
    Step(1, 0.1f);
    EXPECT_EQ(ps.particleCount(), 3);
    Step(6, 0.1f);
    EXPECT_EQ(ps.particleCount(), 0);  // the burst has died, the next cycle is not due
    // At 0.7 s of a 1 s cycle the system is still playing. Rewinding to 0 makes the burst due
    // again, so the next step emits three new particles.
    ps.SetTime(0.0f);
    ps.Play();
    Step(1, 0.1f);
    EXPECT_EQ(ps.particleCount(), 3);
    EXPECT_NEAR(ps.time(), 0.1f, 1e-5f);
}

TEST_F(ParticleSystemTest, PlayStopAndPauseReachChildSystemsUnlessToldOtherwise) {
    auto& parent = Make("Parent");
    auto& child = Make("Child");
    child.gameObject().transform().SetParent(&parent.transform());
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    parent.Pause();
    EXPECT_TRUE(child.isPaused());
    // The first argument, true, includes the children, as Play and Pause do by default.
    // Play(false) below therefore starts the parent and leaves the child stopped.
    parent.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child.isStopped());
    parent.Play(false);
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_TRUE(child.isStopped());
}

TEST_F(ParticleSystemTest, PlayOnAwakeRestartsOnEveryActivation) {
    auto& ps = Make("Effect", true);
    ps.SetRateOverTime(0.0f);
    ps.burstCount = 2;
    EXPECT_TRUE(ps.isPlaying());
    Step(3, 0.1f);
    ps.gameObject().SetActive(false);
    // Deactivation keeps the time as it was. The reset to 0 and the removal of old particles show
    // after reactivation.
    const float time = ps.time();
    Step(3, 0.1f);
    EXPECT_FLOAT_EQ(ps.time(), time);  // inactive: nothing runs
    ps.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(ps.time(), 0.0f);
    EXPECT_EQ(ps.particleCount(), 0);
    // The burst is emitted by the first step and not by the activation, which is why the count is
    // still 0 just before.
    Step(1, 0.1f);
    EXPECT_EQ(ps.particleCount(), 2);

    auto& quiet = Make("Quiet", false);
    quiet.gameObject().SetActive(false);
    quiet.gameObject().SetActive(true);
    EXPECT_TRUE(quiet.isStopped());
}

TEST_F(ParticleSystemTest, BadSettingsAreRefusedWithTheirNameAndTheObject) {
    auto& ps = Make("Smoke");
    LogCapture log;
    ps.SetDuration(0.0f);
    ps.SetStartLifetime(-1.0f);
    ps.SetRateOverTime(std::nanf(""));
    ps.SetMaxParticles(-3);
    ps.SetTime(std::nanf(""));
    EXPECT_EQ(log.Errors().size(), 5u);
    EXPECT_TRUE(log.HasError("ParticleSystem on 'Smoke': duration"));
    EXPECT_TRUE(log.HasError("startLifetime"));
    EXPECT_TRUE(log.HasError("rateOverTime"));
    EXPECT_TRUE(log.HasError("maxParticles"));
    // These are the defaults, unchanged because each refused value is reported and dropped.
    EXPECT_FLOAT_EQ(ps.duration(), 5.0f);
    EXPECT_FLOAT_EQ(ps.startLifetime(), 5.0f);
    EXPECT_FLOAT_EQ(ps.rateOverTime(), 10.0f);
    EXPECT_EQ(ps.maxParticles(), 1000);
}

TEST_F(ParticleSystemTest, NeverMoreThanMaxParticles) {
    auto& ps = Make();
    ps.SetMaxParticles(5);
    ps.SetRateOverTime(1000.0f);
    ps.burstCount = 50;
    ps.Play();
    // Each step asks for 100 particles, and the burst for 50 more. With a 5 s lifetime none dies
    // within this second, so the count stays exactly at the cap of 5.
    Step(10, 0.1f);
    EXPECT_EQ(ps.particleCount(), 5);
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndTheGameRandomIsUntouched) {
    Random::InitState(7);
    // The first value the game's generator gives after seed 7. The generator is then reseeded, so
    // if creating or running the systems drew from it, the draw at the end would differ.
    const float expectedDraw = [] {
        Random::InitState(7);
        return Random::value();
    }();
    Random::InitState(7);
    auto& a = Make("A");
    auto& b = Make("B");
    a.SetRandomSeed(42);
    b.SetRandomSeed(42);
    a.Play();
    b.Play();
    Step(10, 0.1f);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (int i = 0; i < a.particleCount(); ++i) EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    EXPECT_FLOAT_EQ(Random::value(), expectedDraw);
}

TEST_F(ParticleSystemTest, DestroyedWhilePlayingIsForgotten) {
    auto& ps = Make();
    ps.Play();
    Step(2);
    World::Destroy(&ps.gameObject());
    // Updates after the destruction must no longer touch the old system; ps is not used from here
    // on. The new system shows that playback still works.
    Step(5);
    auto& next = Make("Next");
    next.Play();
    Step(5, 0.1f);
    EXPECT_GT(next.particleCount(), 0);
}

}  // namespace
