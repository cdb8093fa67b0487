/*
 * Tests how visual effects start, run, end and leave the scene, driving the engine frame by frame
 * with Step at 60 frames a second. A test builds an effect with MakeEffect, starts it, steps past
 * a moment of interest and then checks its active state, its parent and the pool's count for its
 * type. The exact count matters: an effect can end through its duration, its target's death or
 * deactivation, and a count of 1 after further frames shows that these paths did not put it back
 * twice.
 */
#include <gtest/gtest.h>

#include "core/pool.h"
#include "engine/core/world.h"
#include "projectiles/defense_spell_effect.h"
#include "projectiles/effect_fixture.h"
#include "projectiles/instant_death_effect.h"
#include "projectiles/unit_defense_effect.h"
#include "projectiles/vampirism_effect.h"

using namespace Torvane;
using Engine::Vector3;
using Effects::DefenseSpellEffect;
using Effects::UnitDefenseEffect;

namespace {

class VisualEffectTest : public Testing::EffectFixture {
protected:
    // The systems argument counts the main particle system too: 2 gives the main one plus one list
    // entry, while 1 and 0 both give the main one and an empty list. Init receives the fixture's
    // single config by address, so a second call in the same test also changes the duration in the
    // object the first effect points to.
    template <class T>
    T& MakeEffect(float duration, int systems = 2) {
        Engine::GameObject& root = Engine::World::CreateGameObject("Effect");
        T& effect = root.AddComponent<T>();
        effect.particleSystem = ChildSystem(root);
        for (int i = 1; i < systems; ++i) effect.particleSystems.push_back(ChildSystem(root));
        config.duration = duration;
        effect.Init(config);
        return effect;
    }

    // Requires a main system and no null list entries, since each is dereferenced.
    static bool AllRunning(const VisualEffect& effect) {
        bool running = effect.particleSystem->gameObject().activeSelf() && effect.particleSystem->isPlaying();
        for (auto* system : effect.particleSystems)
            running = running && system->gameObject().activeSelf() && system->isPlaying();
        return running;
    }

    // Must outlive the effects' use of it, because they keep a pointer to it and not a copy.
    EffectConfig config;
};

}  // namespace

TEST_F(VisualEffectTest, InitTakesTheConfigurationAndItsDuration) {
    auto& effect = MakeEffect<VampirismEffect>(1.5f);
    // Compares addresses, so an effect that copied its configuration would fail here.
    EXPECT_EQ(effect.Config(), &config);
    EXPECT_FLOAT_EQ(effect.Duration(), 1.5f);
}

TEST_F(VisualEffectTest, EndsAfterItsDurationAndGoesBackToThePoolOnce) {
    auto& effect = MakeEffect<VampirismEffect>(1.0f);
    Engine::GameObject& unit = MakeUnit().gameObject();
    // Parented to a unit so that the null parent checked below proves that ending detaches the
    // effect.
    effect.transform().SetParent(&unit.transform(), false);
    effect.StartEffect();
    EXPECT_TRUE(AllRunning(effect));
    // 55 frames are about 0.92 s, just short of the 1 s duration; the next 10 bring it to about
    // 1.08 s.
    Step(55);
    EXPECT_TRUE(effect.gameObject().activeSelf());
    Step(10);
    EXPECT_FALSE(effect.gameObject().activeSelf());
    EXPECT_EQ(effect.transform().parent(), nullptr);
    EXPECT_FALSE(effect.particleSystem->gameObject().activeSelf());
    EXPECT_EQ(Core::Pool::I().CountOf<VampirismEffect>(), 1u);
    // Two more seconds give a leftover end routine the chance to put the effect back again.
    Step(120);
    EXPECT_EQ(Core::Pool::I().CountOf<VampirismEffect>(), 1u);
}

TEST_F(VisualEffectTest, ZeroDurationEndsInTheFrameAfterTheStart) {
    auto& effect = MakeEffect<VampirismEffect>(0.0f);
    effect.StartEffect();
    EXPECT_TRUE(effect.gameObject().activeSelf());
    Step();
    EXPECT_FALSE(effect.gameObject().activeSelf());
    EXPECT_EQ(Core::Pool::I().CountOf<VampirismEffect>(), 1u);
}

TEST_F(VisualEffectTest, ShieldVanishesWhenItsUnitDiesBeforeTheSpellEnds) {
    auto& unit = MakeUnit();
    auto& shield = MakeEffect<UnitDefenseEffect>(10.0f);
    shield.target = &unit;
    shield.StartEffect();
    Step(120);  // 2 s
    EXPECT_TRUE(shield.gameObject().activeSelf());
    unit.alive = false;
    // One frame is enough for the shield to notice the death, with about 8 s of its duration left.
    Step();
    EXPECT_FALSE(shield.gameObject().activeSelf());
    EXPECT_EQ(Core::Pool::I().CountOf<UnitDefenseEffect>(), 1u);
    Step(600);  // the spell's own end passes without a second put
    EXPECT_EQ(Core::Pool::I().CountOf<UnitDefenseEffect>(), 1u);
}

TEST_F(VisualEffectTest, TargetCountsAsKilledWhenItsViewIsInactiveOrItIsGone) {
    auto& effect = MakeEffect<VampirismEffect>(10.0f);
    EXPECT_TRUE(effect.TargetIsKilled());  // no target
    auto& unit = MakeUnit();
    effect.target = &unit;
    EXPECT_FALSE(effect.TargetIsKilled());
    unit.view->gameObject().SetActive(false);
    EXPECT_TRUE(effect.TargetIsKilled());
    unit.view->gameObject().SetActive(true);
    unit.alive = false;
    EXPECT_TRUE(effect.TargetIsKilled());
    // Revived first, so that the next result can come only from the destroyed object and not from
    // the alive flag.
    unit.alive = true;
    Engine::World::DestroyImmediate(&unit.gameObject());
    EXPECT_TRUE(effect.TargetIsKilled());
}

TEST_F(VisualEffectTest, ShieldFollowsItsUnitWhileItWalks) {
    auto& unit = MakeUnit(Vector3(0, 0, 0));
    auto& shield = MakeEffect<UnitDefenseEffect>(10.0f);
    shield.target = &unit;
    shield.StartEffect();
    for (int i = 1; i <= 5; ++i) {
        unit.transform().SetPosition(Vector3(static_cast<float>(i), 0, 2));
        Step();
        // The shield sits one unit above its target and catches up within the same frame: for i =
        // 3 the unit is at (3, 0, 2) and the shield at (3, 1, 2).
        EXPECT_EQ(shield.transform().position(), Vector3(static_cast<float>(i), 1, 2));
    }
}

TEST_F(VisualEffectTest, EffectOnAUnitThatIsPooledEndsAndStaysInThePool) {
    auto& unit = MakeUnit();
    auto& glow = MakeEffect<VampirismEffect>(5.0f);
    glow.transform().SetParent(&unit.transform(), false);
    glow.StartEffect();
    Step();
    unit.gameObject().SetActive(false);
    // No Step comes before this check, so deactivating the parent has to pool the effect at once.
    EXPECT_TRUE(glow.IsInPool());
    EXPECT_EQ(Core::Pool::I().CountOf<VampirismEffect>(), 1u);
    unit.gameObject().SetActive(true);  // the unit comes back without the glow
    EXPECT_FALSE(glow.gameObject().activeInHierarchy());
    unit.gameObject().SetActive(false);
    // 400 frames are about 6.7 s, beyond the 5 s duration, so neither the old timer nor the second
    // deactivation may add another entry.
    Step(400);
    EXPECT_EQ(Core::Pool::I().CountOf<VampirismEffect>(), 1u);

    // Reused while the unit is still away: starting it takes it out of the unit.
    auto* reused = Core::Pool::I().Get<VampirismEffect>();
    ASSERT_EQ(reused, &glow);
    reused->gameObject().SetActive(true);
    reused->transform().SetPosition(Vector3(4, 0, 0));
    reused->StartEffect();
    EXPECT_EQ(glow.transform().parent(), nullptr);
    EXPECT_TRUE(glow.gameObject().activeInHierarchy());
    EXPECT_EQ(glow.transform().position(), Vector3(4, 0, 0));
}

TEST_F(VisualEffectTest, PausesItsParticlesAfterTheDelayAndContinuesThemOnRequest) {
    auto& effect = MakeEffect<VampirismEffect>(5.0f);
    effect.PauseParticles = true;
    effect.ParticlePauseDelay = 0.5f;
    effect.StartEffect();
    // 20 frames are about 0.33 s, before the 0.5 s delay; 40 are about 0.67 s, after it.
    Step(20);
    EXPECT_TRUE(effect.particleSystem->isPlaying());
    Step(20);
    EXPECT_TRUE(effect.particleSystem->isPaused());
    EXPECT_TRUE(effect.particleSystems[0]->isPaused());
    effect.ContinueParticles();
    EXPECT_TRUE(AllRunning(effect));
}

TEST_F(VisualEffectTest, MissingParticleSystemsAreSkipped) {
    // Even with 0 the helper creates a main system, so the pointer is cleared by hand below. The
    // null list entry covers the other case, and 10 frames outlast the 0.1 s duration.
    auto& effect = MakeEffect<VampirismEffect>(0.1f, 0);
    effect.particleSystem = nullptr;
    effect.particleSystems = {nullptr};
    effect.StartEffect();
    Step(10);
    EXPECT_EQ(Core::Pool::I().CountOf<VampirismEffect>(), 1u);
}

TEST_F(VisualEffectTest, InstantDeathGoesBackAtTheEndOfTheFrameItEndsIn) {
    auto& unit = MakeUnit();
    auto& burst = MakeEffect<InstantDeathEffect>(10.0f);
    burst.target = &unit;
    burst.StartEffect();
    Step();
    unit.alive = false;
    Step();
    // Ended in this frame's routines, back in the pool at its end.
    EXPECT_FALSE(burst.gameObject().activeSelf());
    EXPECT_EQ(Core::Pool::I().CountOf<InstantDeathEffect>(), 1u);

    // Taking the effect out brings the count to 0, which lets the checks below tell a delayed
    // return from an immediate one.
    ASSERT_EQ(Core::Pool::I().Get<InstantDeathEffect>(), &burst);
    burst.gameObject().SetActive(true);
    burst.OnEnd();
    EXPECT_TRUE(burst.gameObject().activeSelf());  // waits for the end of the frame
    EXPECT_EQ(Core::Pool::I().CountOf<InstantDeathEffect>(), 0u);
    Step();
    EXPECT_EQ(Core::Pool::I().CountOf<InstantDeathEffect>(), 1u);
}

TEST_F(VisualEffectTest, InstantDeathDeactivatedBeforeTheEndOfFrameGoesBackOnce) {
    auto& burst = MakeEffect<InstantDeathEffect>(10.0f);
    burst.StartEffect();
    burst.OnEnd();
    // Deactivated while its return is still pending: the effect must enter the pool right away,
    // and the frames that follow must not return it a second time.
    burst.gameObject().SetActive(false);
    EXPECT_EQ(Core::Pool::I().CountOf<InstantDeathEffect>(), 1u);
    Step(3);
    EXPECT_EQ(Core::Pool::I().CountOf<InstantDeathEffect>(), 1u);
}

TEST_F(VisualEffectTest, DefenseSpellFlashIsRemovedNotPooled) {
    auto& flash = MakeEffect<DefenseSpellEffect>(0.5f);
    // The Ref can be asked whether the object still exists, whereas the plain reference must not
    // be used once the flash is destroyed.
    Engine::Ref<DefenseSpellEffect> ref(flash);
    flash.StartEffect();
    Step(40);
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(Core::Pool::I().CountOf<DefenseSpellEffect>(), 0u);
}

TEST_F(VisualEffectTest, EngineResetWithRunningAndPooledEffectsLeavesNothingBehind) {
    auto& unit = MakeUnit();
    auto& running = MakeEffect<VampirismEffect>(5.0f);
    running.transform().SetParent(&unit.transform(), false);
    running.target = &unit;
    running.StartEffect();
    auto& pooled = MakeEffect<VampirismEffect>(0.0f);
    pooled.StartEffect();
    // Lets the zero-duration effect end and enter the pool, so the reset meets one pooled effect
    // and one that was started on a unit.
    Step(2);
    Engine::Engine::Reset();
    // Null means the pool no longer hands out the effect it held before the reset.
    EXPECT_EQ(Core::Pool::I().Get<VampirismEffect>(), nullptr);
}
