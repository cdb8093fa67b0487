/*
 * Follows a unit's animation controller from Init through attack, pause, death and reuse from the
 * pool. Units come from the fixture's template with the animator option on, and the tests read
 * parameters straight from the Animator. Where a test calls AttackAnimCallback or
 * AttackAnimEndCallback itself, it stands in for the events of the attack clip, which makes the
 * moment of the hit exact.
 */
#include "units/unit_animation_controller.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "units/unit_fixture.h"

using namespace Torvane;
using Data::StatType;

namespace {

class Archer final : public Unit {};

class UnitAnimationControllerTest : public Testing::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        // The animator option is required here: without it the template never sets
        // animationController, which AnimatorOf dereferences.
        RegisterUnitPrefab<Archer>({.animator = true});
    }
    static Engine::Animator& AnimatorOf(Unit& unit) { return *unit.animationController->animator; }
    ConfigOf<Archer> config{BasicStats()};
};

}  // namespace

TEST_F(UnitAnimationControllerTest, InitialisationSetsTheAttackAndWalkSpeeds) {
    Archer& unit = Spawn(config);
    EXPECT_FLOAT_EQ(AnimatorOf(unit).GetFloat("AttackSpeed"), 1.0f);
    EXPECT_FLOAT_EQ(AnimatorOf(unit).GetFloat("WalkAnimationSpeed"), 1.9f);  // 0.3 x Speed 3 + 1
}

TEST_F(UnitAnimationControllerTest, AttackSpeedChangesReachTheAnimator) {
    Archer& unit = Spawn(config);
    // The basic value of 1 plus 0.5 gives the 1.5 expected below.
    unit.Stats().AddStatValue(StatType::AttackSpeed, 0.5f);
    EXPECT_FLOAT_EQ(AnimatorOf(unit).GetFloat("AttackSpeed"), 1.5f);
    // Speed becomes 5, which would give 0.3 x 5 + 1 = 2.5 if the walk speed were taken again.
    unit.Stats().AddStatValue(StatType::Speed, 2);  // the walk speed is taken at Init only
    EXPECT_FLOAT_EQ(AnimatorOf(unit).GetFloat("WalkAnimationSpeed"), 1.9f);
}

TEST_F(UnitAnimationControllerTest, SpeedFollowsTheAgentWhileTheUnitLives) {
    Archer& unit = Spawn(config);
    AgentOf(unit).currentSpeed = 2.5f;
    Step(1);
    EXPECT_FLOAT_EQ(AnimatorOf(unit).GetFloat("Speed"), 2.5f);
    unit.Kill();
    // The agent's speed changes after the kill, so a value still at 2.5 proves that copying has
    // stopped.
    AgentOf(unit).currentSpeed = 0.5f;
    Step(1);
    EXPECT_FLOAT_EQ(AnimatorOf(unit).GetFloat("Speed"), 2.5f);
}

TEST_F(UnitAnimationControllerTest, EachCallbackRunsOnceAndOnlyWhileTheUnitLives) {
    Archer& unit = Spawn(config);
    UnitAnimationController& animations = *unit.animationController;
    int hits = 0;
    int ends = 0;
    animations.Attack(Engine::Delegate<void()>([&] { ++hits; }), Engine::Delegate<void()>([&] { ++ends; }));
    animations.AttackAnimCallback();
    // The first call used up the hit callback, so the second one finds nothing to run and hits
    // stays at 1.
    animations.AttackAnimCallback();
    EXPECT_EQ(hits, 1);
    // The end callback is still pending at this point; death alone must keep it from running.
    unit.Kill();
    animations.AttackAnimEndCallback();
    EXPECT_EQ(ends, 0);
}

TEST_F(UnitAnimationControllerTest, AHitEventAfterDeathDealsNoDamage) {
    Archer& unit = Spawn(config);
    IDamageable& enemy = Target(config);
    // The rig skill deals nothing by default. With 10 set, a hit that slipped through would show
    // as 90 HP instead of 100.
    SkillOf(unit).damage = 10;
    unit.Attack(enemy);
    unit.Kill();
    unit.animationController->AttackAnimCallback();
    EXPECT_EQ(SkillOf(unit).Executions(), 0);
    EXPECT_FLOAT_EQ(enemy.HP(), 100);
}

TEST_F(UnitAnimationControllerTest, CallbacksOfAnEarlierLifeAreDroppedAtInit) {
    Archer& unit = Spawn(config);
    IDamageable& enemy = Target(config);
    unit.Attack(enemy);
    unit.Kill();
    // Enough steps for the dead unit to go back to the pool, so the next Spawn hands out the same
    // object.
    Step(200);
    Archer& again = Spawn(config);
    // Without the same object the checks below would prove nothing about leftovers from the
    // earlier life.
    ASSERT_EQ(&again, &unit);
    EXPECT_FALSE(again.animationController->HasPendingAttack());
    again.animationController->AttackAnimCallback();
    EXPECT_EQ(SkillOf(again).Executions(), 0);
}

TEST_F(UnitAnimationControllerTest, TheHitNotificationIsDroppedWhilePaused) {
    Archer& unit = Spawn(config);
    UnitAnimationController& animations = *unit.animationController;
    int raised = 0;
    animations.OnAttackAnimationHit.Subscribe(Engine::Delegate<void()>([&] { ++raised; }));
    animations.AnimAttackCallback();
    animations.PauseAnimations();
    // Raised during the pause, this one must be lost, not queued: the count stays at 1.
    animations.AnimAttackCallback();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(animations.Paused());
    animations.ContinueAnimationsAfterPause();
    EXPECT_FALSE(animations.Paused());
}

TEST_F(UnitAnimationControllerTest, DeathSetsTheKillTrigger) {
    Archer& unit = Spawn(config);
    unit.Kill();
    // The trigger is only acted on when the animator advances, so the state is read after a step.
    Step(1);
    EXPECT_TRUE(AnimatorOf(unit).IsInState("Death"));
}

TEST_F(UnitAnimationControllerTest, AConfigurationWithoutAttackSpeedFailsAtInit) {
    std::vector<Stat> stats;
    for (const Stat& s : BasicStats())
        if (s.Type != StatType::AttackSpeed) stats.push_back(s);
    // The list is the basic one minus AttackSpeed, so the failure can be put down to that stat
    // alone.
    ConfigOf<Archer> broken{stats};
    Engine::LogCapture capture;
    EXPECT_THROW(broken.Create(Team::Team1), std::out_of_range);
    EXPECT_TRUE(capture.HasError("AttackSpeed"));
}
