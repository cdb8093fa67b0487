/*
 * Follows units through whole lives: created by a configuration's factory, fighting, paused,
 * killed, returned to the pool and set up again for the next life. Tests call Attack, MoveTo, Kill
 * or Pause, let frames pass with Step and then read what reached the unit's agent, skill, damage
 * behaviour and health bar. Step runs sixty frames to the second, so counts such as 61 or 190 sit
 * just past a delay of 1 or 3 seconds. The three fixtures differ in the parts of the prefab:
 * plain, animated, or with a death clip and sinking model.
 */
#include "units/unit.h"

#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "audio/sound.h"
#include "core/pool.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "units/unit_fixture.h"

using namespace Torvane;
using Data::StatType;

namespace {

// Adds nothing to Unit, so the tests see the base behaviour, and gives the pool a type to count
// by.
class Soldier final : public Unit {};

class UnitTest : public Testing::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        RegisterUnitPrefab<Soldier>();
    }
    ConfigOf<Soldier> config{BasicStats()};
};

// Here a swing takes time: the hit and the end of an attack come from events in the clip instead
// of from the Attack call.
class AnimatedUnitTest : public Testing::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        RegisterUnitPrefab<Soldier>({.animator = true});
    }
    ConfigOf<Soldier> config{BasicStats()};
};

}  // namespace

TEST_F(UnitTest, FactoryMakesALiveUnitOnItsTeamLayerWithItsPartsInitialised) {
    Soldier& unit = Spawn(config, Team::Team2);
    EXPECT_TRUE(unit.Alive());
    EXPECT_TRUE(unit.ReadyToAttack());
    EXPECT_EQ(unit.Team(), Team::Team2);
    EXPECT_EQ(unit.gameObject().layer(), 12);
    EXPECT_EQ(unit.Config(), &config);
    EXPECT_EQ(unit.DamageBehaviour(), &DamageOf(unit));
    EXPECT_EQ(AgentOf(unit).enables, 1);
    EXPECT_TRUE(AgentOf(unit).enabled());
    EXPECT_FLOAT_EQ(AgentOf(unit).TakenSpeed(), 3.0f);
    EXPECT_EQ(SkillOf(unit).inits, 1);
    EXPECT_FALSE(BarOf(unit).canvas->enabled());
    EXPECT_FLOAT_EQ(BarOf(unit).progressBar->fillAmount(), 1.0f);
    EXPECT_TRUE(unit.collider->enabled());
    EXPECT_TRUE(unit.shadow->activeSelf());
    EXPECT_FLOAT_EQ(unit.destroyDelay, 3.0f);
}

TEST_F(UnitTest, AttackWithoutAnimationHitsAtOnceThenCoolsDownForAttackDelay) {
    Soldier& unit = Spawn(config);
    IDamageable& enemy = Target(config);
    unit.Attack(enemy);
    EXPECT_EQ(SkillOf(unit).Executions(), 1);
    EXPECT_EQ(SkillOf(unit).targets.back(), &enemy);
    EXPECT_FALSE(unit.ReadyToAttack());
    EXPECT_EQ(AgentOf(unit).lookedAt.size(), 1u);

    Step(30);  // half the delay
    EXPECT_FALSE(unit.ReadyToAttack());
    // With the 30 before, 61 frames: one past the one-second delay.
    Step(31);
    EXPECT_TRUE(unit.ReadyToAttack());
    unit.Attack(enemy);
    EXPECT_EQ(SkillOf(unit).Executions(), 2);
}

TEST_F(UnitTest, AttackWhileCoolingDownChangesTheTargetButStartsNothing) {
    Soldier& unit = Spawn(config);
    IDamageable& first = Target(config);
    IDamageable& second = Target(config, {4, 0, 0});
    unit.Attack(first);
    // The cooldown of the first attack still runs. The new target is stored, but the unit neither
    // turns to it nor hits it.
    unit.Attack(second);
    EXPECT_EQ(unit.Target(), &second);
    EXPECT_EQ(SkillOf(unit).Executions(), 1);
    EXPECT_EQ(AgentOf(unit).lookedAt.size(), 1u);
}

TEST_F(UnitTest, AttackOnADeadTargetDoesNotChangeTheTarget) {
    Soldier& unit = Spawn(config);
    IDamageable& living = Target(config);
    Soldier& dead = Spawn(config, Team::Team2);
    dead.Kill();
    unit.Attack(living);
    // Waits out the cooldown, so that the refused attack below is down to the dead target alone.
    Step(61);
    unit.Attack(*dead.DamageBehaviour());
    EXPECT_EQ(unit.Target(), &living);
    EXPECT_EQ(SkillOf(unit).Executions(), 1);
}

TEST_F(UnitTest, ADeadUnitDoesNotAttack) {
    Soldier& unit = Spawn(config);
    IDamageable& enemy = Target(config);
    unit.Kill();
    unit.Attack(enemy);
    EXPECT_EQ(SkillOf(unit).Executions(), 0);
    EXPECT_EQ(unit.Target(), nullptr);
}

TEST_F(UnitTest, AttackDelayFollowsTheStat) {
    Soldier& unit = Spawn(config);
    IDamageable& enemy = Target(config);
    unit.Stats().AddStatValue(StatType::AttackDelay, -5);  // more than the delay: exactly 0
    EXPECT_FLOAT_EQ(unit.Stats().GetStat(StatType::AttackDelay)->Value, 0.0f);
    // With no animation the hit and the start of the cooldown both happen inside Attack, so a
    // delay of 0 is over when it returns.
    unit.Attack(enemy);
    EXPECT_TRUE(unit.ReadyToAttack());  // no delay to wait
}

TEST_F(UnitTest, MoveToReachesTheAgentAtMostOncePerThreeTenthsOfASecond) {
    Soldier& unit = Spawn(config);
    unit.MoveTo({1, 0, 0});
    Step(6);  // 0.1 s
    unit.MoveTo({2, 0, 0});
    ASSERT_EQ(AgentOf(unit).destinations.size(), 1u);
    EXPECT_FLOAT_EQ(AgentOf(unit).destinations[0].x, 1.0f);
    Step(13);  // past 0.3 s
    // Nineteen frames, about 0.32 s, have passed since the first order. The second one was
    // dropped, not queued: the agent's next destination is 3, not 2.
    unit.MoveTo({3, 0, 0});
    ASSERT_EQ(AgentOf(unit).destinations.size(), 2u);
    EXPECT_FLOAT_EQ(AgentOf(unit).destinations[1].x, 3.0f);
}

TEST_F(UnitTest, StopAndMoveToReachTheAgentOnlyWhileAlive) {
    Soldier& unit = Spawn(config);
    unit.Stop();
    EXPECT_EQ(AgentOf(unit).stops, 1);
    unit.Kill();
    unit.Stop();
    unit.MoveTo({1, 0, 0});
    EXPECT_EQ(AgentOf(unit).stops, 1);
    EXPECT_TRUE(AgentOf(unit).destinations.empty());
}

TEST_F(UnitTest, DeathPublishesOnceAndTheUnitGoesBackToThePoolAfterThreeSeconds) {
    Soldier& unit = Spawn(config, Team::Team2);
    int killed = 0;
    unit.OnKilled.Subscribe(Engine::Delegate<void()>([&] { ++killed; }));
    unit.Kill(false);
    unit.Kill(true);  // a second death changes nothing
    EXPECT_FALSE(unit.Alive());
    EXPECT_FALSE(unit.IsGivingMoney());
    EXPECT_EQ(killed, 1);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0], &unit);
    EXPECT_FALSE(unit.collider->enabled());
    EXPECT_EQ(AgentOf(unit).disables, 1);
    EXPECT_FALSE(unit.shadow->activeSelf());

    // The delay of 3 s is 180 frames: at 170 the unit is still in the scene, at 190 it is in the
    // pool.
    Step(170);
    EXPECT_TRUE(unit.gameObject().activeSelf());
    Step(20);
    EXPECT_FALSE(unit.gameObject().activeSelf());
    EXPECT_EQ(Core::Pool::I().CountOf<Soldier>(), 1u);
    // Long enough for another return, which would put the same unit into the pool twice.
    Step(200);
    EXPECT_EQ(Core::Pool::I().CountOf<Soldier>(), 1u);
}

TEST_F(UnitTest, HealthAtZeroKillsWithBounty) {
    Soldier& unit = Spawn(config, Team::Team2);
    DamageOf(unit).TakeDamage(60);
    EXPECT_TRUE(unit.Alive());
    // The first hit left 40, so this one ends at -20; the health is not cut off at zero.
    DamageOf(unit).TakeDamage(60);
    EXPECT_FALSE(unit.Alive());
    EXPECT_TRUE(unit.IsGivingMoney());
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_FLOAT_EQ(unit.Stats().HP().Value, -20.0f);
}

TEST_F(UnitTest, TheHealthBarIsHiddenShortlyAfterDeathButNotWhilePaused) {
    Soldier& unit = Spawn(config);
    DamageOf(unit).TakeDamage(10);
    EXPECT_TRUE(BarOf(unit).canvas->enabled());
    // The bar is hidden on a delay that stands still during the pause; two frames after UnPause it
    // has run out.
    unit.Pause();
    unit.Kill();
    EXPECT_TRUE(BarOf(unit).canvas->enabled());
    Step(10);
    EXPECT_TRUE(BarOf(unit).canvas->enabled());
    unit.UnPause();
    Step(2);
    EXPECT_FALSE(BarOf(unit).canvas->enabled());
}

TEST_F(UnitTest, AReusedUnitIsTheSameObjectFullySetUpAgain) {
    Soldier& first = Spawn(config, Team::Team1);
    first.Kill();
    // 200 frames exceed the 3 s before a dead unit returns, so the next Spawn finds it in the
    // pool.
    Step(200);
    Soldier& second = Spawn(config, Team::Team2);
    EXPECT_EQ(&second, &first);
    EXPECT_TRUE(second.Alive());
    EXPECT_TRUE(second.gameObject().activeSelf());
    EXPECT_EQ(second.gameObject().layer(), 12);
    EXPECT_FLOAT_EQ(second.Stats().HP().Value, 100.0f);
    EXPECT_TRUE(second.collider->enabled());
    EXPECT_EQ(AgentOf(second).enables, 2);
    EXPECT_EQ(Core::Pool::I().CountOf<Soldier>(), 0u);
}

TEST_F(UnitTest, OnlyTeam1UnitsActivateTheirConfigurationsAbilities) {
    config.abilities.push_back(Ability({StatModifier(StatType::Damage, ModifierType::Increase, 5)}));
    Soldier& player = Spawn(config, Team::Team1);
    // Both share one configuration, so the 10 + 5 = 15 of the one and the plain 10 of the other
    // come down to the team.
    Soldier& opponent = Spawn(config, Team::Team2);
    EXPECT_FLOAT_EQ(player.Stats().GetStat(StatType::Damage)->Value, 15.0f);
    EXPECT_FLOAT_EQ(opponent.Stats().GetStat(StatType::Damage)->Value, 10.0f);
    EXPECT_EQ(opponent.Stats().ModifierCount(StatType::Damage), 0u);
}

TEST_F(UnitTest, AUnitThatDiedWithAModifierStartsItsNextLifeWithOnlyItsAbilities) {
    config.abilities.push_back(Ability({StatModifier(StatType::Damage, ModifierType::Increase, 5)}));
    Soldier& unit = Spawn(config, Team::Team1);
    // Halves the speed of 3 and is not taken back. The next life has to start at 3 again, and its
    // damage at 10 + 5 = 15, not at 20 from the ability counted twice.
    unit.Stats().AddModifier(StatModifier(StatType::Speed, ModifierType::Multiply, 0.5f));
    unit.Kill();
    Step(200);
    Soldier& again = Spawn(config, Team::Team1);
    ASSERT_EQ(&again, &unit);
    EXPECT_EQ(again.Stats().ModifierCount(StatType::Speed), 0u);
    EXPECT_FLOAT_EQ(again.Stats().GetStat(StatType::Speed)->Value, 3.0f);
    EXPECT_EQ(again.Stats().ModifierCount(StatType::Damage), 1u);
    EXPECT_FLOAT_EQ(again.Stats().GetStat(StatType::Damage)->Value, 15.0f);
}

TEST_F(UnitTest, AUnitInitialisedWhileTheMatchIsPausedStartsPaused) {
    StartMatch(true);
    Soldier& unit = Spawn(config);
    EXPECT_TRUE(unit.Paused());
}

TEST_F(UnitTest, AUnitInitialisedOutsideAPauseIsNotPaused) {
    StartMatch(false);
    Soldier& unit = Spawn(config);
    EXPECT_FALSE(unit.Paused());
}

TEST_F(UnitTest, APausedDeadUnitStaysInTheSceneUntilTheMatchContinues) {
    Testing::RigGameController& match = StartMatch(false);
    Soldier& unit = Spawn(config);
    unit.Kill();
    match.PauseGame();
    // More than twice the 180 frames of the delay, yet the pause holds the return back.
    Step(400);
    EXPECT_TRUE(unit.gameObject().activeSelf());
    EXPECT_EQ(Core::Pool::I().CountOf<Soldier>(), 0u);
    match.ContinueGameAfterPause();
    Step(190);
    EXPECT_FALSE(unit.gameObject().activeSelf());
    EXPECT_EQ(Core::Pool::I().CountOf<Soldier>(), 1u);
}

TEST_F(UnitTest, ThePausedUnitsCooldownWaits) {
    Soldier& unit = Spawn(config);
    IDamageable& enemy = Target(config);
    unit.Attack(enemy);
    unit.Pause();
    // Two seconds would cover the one-second delay twice; none of it counts while paused.
    Step(120);
    EXPECT_FALSE(unit.ReadyToAttack());
    unit.UnPause();
    Step(61);
    EXPECT_TRUE(unit.ReadyToAttack());
}

TEST_F(UnitTest, AUnitBelowTheWorldDiesWithBounty) {
    Soldier& unit = Spawn(config, Team::Team2);
    unit.transform().SetPosition({0, -101, 0});
    Step(1);
    EXPECT_FALSE(unit.Alive());
    EXPECT_TRUE(unit.IsGivingMoney());
    EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(UnitTest, APausedUnitBelowTheWorldWaits) {
    Soldier& unit = Spawn(config);
    unit.Pause();
    unit.transform().SetPosition({0, -101, 0});
    Step(5);
    EXPECT_TRUE(unit.Alive());
}

TEST_F(UnitTest, GoldPerHitRoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float damage;
        int gold;
    };
    // goldDmgPercent is 10 in the fixture's configuration.
    for (const Case& c : {Case{25, 2}, Case{35, 4}, Case{14, 1}, Case{16, 2}, Case{0, 0}}) {
        // Ten percent of the damage: 25 gives 2.5 and so 2, 35 gives 3.5 and so 4, while 14 and 16
        // round to the nearer 1 and 2.
        ConfigOf<Soldier> priced{BasicStats()};
        for (Stat& s : priced.stats)
            if (s.Type == StatType::Damage) s.Value = c.damage;
        Soldier& unit = Spawn(priced);
        EXPECT_EQ(unit.GetGoldPerHit(), c.gold) << "damage " << c.damage;
    }
}

TEST_F(UnitTest, AConfigurationWithoutAttackDelayFailsInitAndNamesTheStat) {
    // The basic stats without AttackDelay, so that the failure comes down to that one stat.
    std::vector<Stat> stats;
    for (const Stat& s : BasicStats())
        if (s.Type != StatType::AttackDelay) stats.push_back(s);
    ConfigOf<Soldier> broken{stats};
    Engine::LogCapture capture;
    EXPECT_THROW(broken.Create(Team::Team1), std::out_of_range);
    EXPECT_TRUE(capture.HasError("AttackDelay"));
    EXPECT_TRUE(capture.HasError("\"TestUnit\""));
}

TEST_F(UnitTest, ResetPutsTheStartValuesBackToTheListeners) {
    Soldier& unit = Spawn(config);
    std::vector<StatType> told;
    unit.Stats().OnStatChanged.Subscribe(Engine::Delegate<void(const Stat&)>([&](const Stat& s) { told.push_back(s.Type); }));
    int resets = 0;
    unit.OnReset.Subscribe(Engine::Delegate<void()>([&] { ++resets; }));
    unit.Reset();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(told.size(), BasicStats().size() - 1);  // Health goes to OnHpChanged
    EXPECT_EQ(AgentOf(unit).enables, 2);
}

namespace {

class DyingUnitTest : public Testing::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        RegisterUnitPrefab<Soldier>({.deathClip = true, .falldownView = true});
    }
    ConfigOf<Soldier> config{BasicStats()};
};

}  // namespace

TEST_F(DyingUnitTest, TheDeathClipPlaysOnTheHitSourceAndTheAttackClipComesBack) {
    Soldier& unit = Spawn(config);
    // Kept for comparison: the source of the hit sound is lent to the death clip and has to get
    // this one back.
    auto attackClip = unit.hitSound->clip();
    unit.Kill();
    EXPECT_EQ(unit.hitSound->clip(), unit.deathClip);
    EXPECT_TRUE(unit.hitSound->isPlaying());
    Step(40);  // the death clip is half a second
    EXPECT_EQ(unit.hitSound->clip(), attackClip);
}

TEST_F(DyingUnitTest, ADeathWithBountyAlsoPlaysTheGoldSound) {
    Sound gold;
    gold.audioName = AudioName::GoldForKill;
    gold.clip = Clip("gold", 1.0f);
    AudioManager& audio = Engine::World::CreateGameObject("Audio").AddComponent<AudioManager>(std::vector<Sound>{gold}, nullptr);
    Step(1);  // registers before its first frame
    Soldier& paying = Spawn(config, Team::Team2);
    Soldier& free = Spawn(config, Team::Team2);
    // This one dies first, while the gold sound is silent; after a paying death the check would
    // prove nothing.
    free.Kill(false);
    EXPECT_FALSE(audio.FindSound(AudioName::GoldForKill).source->isPlaying());
    paying.Kill(true);
    EXPECT_TRUE(audio.FindSound(AudioName::GoldForKill).source->isPlaying());
}

TEST_F(DyingUnitTest, AUnitLeavingBeforeItsDeathClipEndsGetsItsAttackClipBack) {
    Soldier& unit = Spawn(config);
    auto attackClip = unit.hitSound->clip();
    // With no delay the unit leaves the scene inside Kill, before any frame could end the death
    // clip. A unit pooled with that clip would start its next life with the wrong one.
    unit.destroyDelay = 0;
    unit.Kill();
    EXPECT_FALSE(unit.gameObject().activeSelf());
    EXPECT_EQ(unit.hitSound->clip(), attackClip);
}

TEST_F(DyingUnitTest, TheDeadModelSinksAndIsBackInPlaceAtTheNextInit) {
    Soldier& unit = Spawn(config);
    unit.Kill();
    Step(15);  // the first 0.3 s it stays
    EXPECT_FLOAT_EQ(unit.unitView->transform().localPosition().y, 1.0f);
    // 35 frames in all, about 0.58 s after death: the model has gone from height 1 to 0 or lower.
    Step(20);
    EXPECT_LE(unit.unitView->transform().localPosition().y, 0.0f);
    Step(200);
    Soldier& again = Spawn(config);
    EXPECT_FLOAT_EQ(again.unitView->transform().localPosition().y, 1.0f);
}

TEST_F(AnimatedUnitTest, TheHitComesAtTheAnimationsHitEventAndTheCooldownAfterItsEnd) {
    Soldier& unit = Spawn(config);
    IDamageable& enemy = Target(config);
    unit.Attack(enemy);
    EXPECT_EQ(SkillOf(unit).Executions(), 0);
    Step(20);
    EXPECT_EQ(SkillOf(unit).Executions(), 0);
    Step(15);  // past the hit at half of the one-second clip
    EXPECT_EQ(SkillOf(unit).Executions(), 1);
    EXPECT_EQ(SkillOf(unit).targets.back(), &enemy);
    int ended = 0;
    unit.OnAttaked.Subscribe(Engine::Delegate<void()>([&] { ++ended; }));
    Step(25);  // past the end event at 0.9
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(unit.ReadyToAttack());
    // The end event at 0.9 s starts the one-second cooldown, so it is over at 1.9 s; this reaches
    // frame 122, just past 2 s.
    Step(62);
    EXPECT_TRUE(unit.ReadyToAttack());
}

TEST_F(AnimatedUnitTest, TheSwingHitsTheTargetItStartedAgainstEvenIfTheTargetChangesMeanwhile) {
    Soldier& unit = Spawn(config);
    IDamageable& first = Target(config);
    IDamageable& second = Target(config, {4, 0, 0});
    unit.Attack(first);
    Step(5);
    unit.Attack(second);
    // Frame 45 is 0.75 s into the swing, past its hit.
    Step(40);
    ASSERT_EQ(SkillOf(unit).Executions(), 1);
    EXPECT_EQ(SkillOf(unit).targets.back(), &first);
}

TEST_F(AnimatedUnitTest, AUnitKilledDuringItsAttackAnimationDealsNoDamageAndStartsNoCooldown) {
    Soldier& unit = Spawn(config);
    IDamageable& enemy = Target(config);
    int ended = 0;
    unit.OnAttaked.Subscribe(Engine::Delegate<void()>([&] { ++ended; }));
    unit.Attack(enemy);
    // The death falls before both clip events, and the 60 frames after it cover the times of both.
    Step(10);
    unit.Kill();
    Step(60);
    EXPECT_EQ(SkillOf(unit).Executions(), 0);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(unit.ReadyToAttack());
}

TEST_F(AnimatedUnitTest, PauseFreezesTheAnimation) {
    Soldier& unit = Spawn(config);
    IDamageable& enemy = Target(config);
    unit.Attack(enemy);
    unit.Pause();
    EXPECT_FLOAT_EQ(unit.animationController->animator->speed(), 0.0f);
    // A full clip length, in which the hit would have come; the 35 frames after UnPause are then
    // counted from the start of the swing.
    Step(60);
    EXPECT_EQ(SkillOf(unit).Executions(), 0);
    unit.UnPause();
    EXPECT_FLOAT_EQ(unit.animationController->animator->speed(), 1.0f);
    Step(35);
    EXPECT_EQ(SkillOf(unit).Executions(), 1);
}

TEST_F(UnitTest, AWholeLifeFromThePoolLogsNothing) {
    Soldier& enemy = Spawn(config, Team::Team2);
    // Lived through once before the log is captured, so that the unit under test comes from the
    // pool and is not a new object.
    Soldier& first = Spawn(config);
    first.Kill();
    Step(200);
    Engine::LogCapture capture;
    Soldier& unit = Spawn(config);
    unit.Attack(*enemy.DamageBehaviour());
    DamageOf(unit).TakeDamage(5);
    unit.Kill();
    Step(200);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(capture.Entries().empty()) << capture.Entries().front().text;
}
