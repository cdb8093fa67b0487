/*
 * Checks an axe-throwing skill that gains rate and pace while it keeps the same target. Thrower
 * builds an attacker with known stats and effects, Throw aims, executes and returns the new axe,
 * and Arrive plays its landing. Rate and stats are read after the throw, hand and aura effects
 * after the landing. A change of target sets the climb back, whereas a new Init keeps it.
 */
#include "units/axe_girl_attack.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/animation/particle_system.h"
#include "units/skill_arena.h"
#include "data/stat_modifier.h"

using namespace Torvane;
using namespace Torvane::Testing;
using Data::StatType;

namespace {

class AxeGirlAttackTest : public SkillArena {
protected:
    Attacker<Skills::AxeGirlAttack> Thrower(int handCount = Skills::AxeGirlAttack::kHandEffectsNeeded) {
        // The boosts are 0.5 for delay and 0.25 for speed. From 2.0 and 1.0 the first throw gives
        // 1.5 and 1.25, the second 1.0 and 1.5.
        auto thrower = MakeAttacker<Skills::AxeGirlAttack>(
            {Stat(200, StatType::Health), Stat(500, StatType::MaxHealth), Stat(10, StatType::Damage),
             Stat(2.0f, StatType::AttackDelay), Stat(1.0f, StatType::AttackSpeed), Stat(1, StatType::Armor),
             Stat(0.5f, StatType::AxeGirlAttackDelayBoost), Stat(0.25f, StatType::AxeGirldAttackSpeedBoost)});
        auto particles = [&](const char* name) {
            Engine::GameObject& go = Engine::World::CreateGameObject(name);
            go.transform().SetParent(&thrower.unit->transform(), false);
            auto& system = go.AddComponent<Engine::ParticleSystem>();
            // The tests here run no frames after a landing, so an effect that was started is still
            // playing when it is counted.
            system.SetDuration(1.0f);
            return &system;
        };
        for (int i = 0; i < handCount; ++i) thrower.skill->handEffects.push_back(particles("Hand"));
        thrower.skill->auraLvl2Effect = particles("Aura2");
        thrower.skill->auraLvl3Effect = particles("Aura3");
        thrower.skill->launchPoint = &thrower.unit->transform();
        thrower.skill->projectileConfig = &axe;
        // Init comes last because it checks the number of hand effects and puts the effects out,
        // so they must already be assigned.
        thrower.skill->Init(*thrower.unit);
        return thrower;
    }

    // Takes the last live axe as the one just thrown, which lets a test throw again while an
    // earlier axe has not arrived. The target must outlive the skill's use of it, since only its
    // address is passed.
    HeldAxe& Throw(Skills::AxeGirlAttack& skill, IDamageable& target) {
        skill.SetTarget(&target);
        skill.Execute();
        auto axes = Live<HeldAxe>();
        EXPECT_FALSE(axes.empty());
        return *axes.back();
    }

    // The lookup is dereferenced unchecked, so ask only for stats the thrower was given.
    static float StatValue(const UnitStats& stats, StatType type) { return stats.FindStat(type)->Value; }

    // An effect counts only if its object is active and its system is playing.
    static int Lit(const std::vector<Engine::ParticleSystem*>& systems) {
        int count = 0;
        for (auto* system : systems)
            if (system->gameObject().activeSelf() && system->isPlaying()) ++count;
        return count;
    }
};

}  // namespace

TEST_F(AxeGirlAttackTest, TheRateClimbsOnTheSameTargetAndTheFirstTwoThrowsQuickenThePace) {
    auto thrower = Thrower();
    FakeTarget& target = MakeTarget();
    // Inside this test the local struct hides the fixture's Step function. The last two rows are
    // equal because the rate stops at 3 and the boosts stop after the second throw.
    struct Step {
        int rate;
        float attackDelay;
        float attackSpeed;
    };
    // After each throw: the rate sent with the axe and the two stats.
    for (Step step : {Step{1, 1.5f, 1.25f}, Step{2, 1.0f, 1.5f}, Step{3, 1.0f, 1.5f}, Step{3, 1.0f, 1.5f}}) {
        HeldAxe& thrown = Throw(*thrower.skill, target);
        EXPECT_EQ(thrown.launchedRate, step.rate);
        EXPECT_EQ(thrown.followedObject, &target.ViewTransform().gameObject());
        EXPECT_EQ(thrower.skill->AttackRate(), step.rate);
        EXPECT_FLOAT_EQ(StatValue(*thrower.stats, StatType::AttackDelay), step.attackDelay) << step.rate;
        EXPECT_FLOAT_EQ(StatValue(*thrower.stats, StatType::AttackSpeed), step.attackSpeed) << step.rate;
        thrown.Arrive();
    }
    // Four hits of 10 make 40, so the climbing rate leaves the damage of a hit unchanged.
    EXPECT_FLOAT_EQ(target.TotalDamage(), 40.0f);
}

TEST_F(AxeGirlAttackTest, SwitchingTargetsStartsAgainAtRateOneEachTime) {
    auto thrower = Thrower();
    FakeTarget& a = MakeTarget();
    FakeTarget& b = MakeTarget();
    Throw(*thrower.skill, a).Arrive();
    Throw(*thrower.skill, a).Arrive();
    ASSERT_EQ(thrower.skill->AttackRate(), 2);
    // Going to b and then back to a shows that the two earlier throws at a are not remembered.
    for (FakeTarget* next : {&b, &a}) {
        HeldAxe& thrown = Throw(*thrower.skill, *next);
        EXPECT_EQ(thrown.launchedRate, 1);
        EXPECT_EQ(thrower.skill->LastTarget(), next);
        // Back to the start values, then the first throw's boost.
        EXPECT_FLOAT_EQ(StatValue(*thrower.stats, StatType::AttackDelay), 1.5f);
        EXPECT_FLOAT_EQ(StatValue(*thrower.stats, StatType::AttackSpeed), 1.25f);
        thrown.Arrive();
    }
}

TEST_F(AxeGirlAttackTest, SwitchingTargetsDropsTheModifierRecords) {
    auto thrower = Thrower();
    FakeTarget& a = MakeTarget();
    FakeTarget& b = MakeTarget();
    Throw(*thrower.skill, a);
    // Armor goes from 1 to 4 and one record is kept. The switch to b removes the record but does
    // not take the 3 away again.
    thrower.stats->AddModifier(StatModifier(StatType::Armor, ModifierType::Increase, 3));
    ASSERT_EQ(thrower.stats->ModifierCount(StatType::Armor), 1u);
    Throw(*thrower.skill, b);
    EXPECT_EQ(thrower.stats->ModifierCount(StatType::Armor), 0u);
    EXPECT_FLOAT_EQ(StatValue(*thrower.stats, StatType::Armor), 4.0f);  // the raise stays
}

TEST_F(AxeGirlAttackTest, ArrivalsLightMoreHandsAsTheRateClimbs) {
    auto thrower = Thrower();
    auto& skill = *thrower.skill;
    FakeTarget& target = MakeTarget();
    EXPECT_EQ(Lit(skill.handEffects), 0);

    // Rates 1, 2 and 3 light 3, 5 and 7 hands, one more than twice the rate. The level 2 aura
    // joins at the first landing and the level 3 aura at the second.
    Throw(skill, target).Arrive();
    EXPECT_EQ(Lit(skill.handEffects), 3);
    EXPECT_TRUE(skill.auraLvl2Effect->isPlaying());
    Throw(skill, target).Arrive();
    EXPECT_EQ(Lit(skill.handEffects), 5);
    EXPECT_TRUE(skill.auraLvl3Effect->isPlaying());
    Throw(skill, target).Arrive();
    EXPECT_EQ(Lit(skill.handEffects), 7);

    FakeTarget& other = MakeTarget();
    Throw(skill, other);  // a new target puts every hand and aura out
    EXPECT_EQ(Lit(skill.handEffects), 0);
    EXPECT_FALSE(skill.auraLvl2Effect->gameObject().activeSelf());
    EXPECT_FALSE(skill.auraLvl3Effect->gameObject().activeSelf());
}

TEST_F(AxeGirlAttackTest, InitPutsTheEffectsOutButKeepsTheRateAndTheLastTarget) {
    auto thrower = Thrower();
    FakeTarget& target = MakeTarget();
    Throw(*thrower.skill, target).Arrive();
    Throw(*thrower.skill, target).Arrive();
    ASSERT_EQ(Lit(thrower.skill->handEffects), 5);

    // The stats are copied into a temporary vector first, so Init does not read from the very list
    // it is resetting.
    thrower.stats->Init(std::vector<Stat>(thrower.stats->Stats().begin(), thrower.stats->Stats().end()));
    thrower.skill->Init(*thrower.unit);
    EXPECT_EQ(Lit(thrower.skill->handEffects), 0);
    EXPECT_EQ(thrower.skill->AttackRate(), 2);
    // Rate 3 and not 1 proves that the skill still knows both its rate of 2 and this target.
    EXPECT_EQ(Throw(*thrower.skill, target).launchedRate, 3);
}

TEST_F(AxeGirlAttackTest, TooFewHandEffectsIsReportedAtInitAndTheThirdThrowStillLands) {
    // Opened before Thrower because the shortage is reported by the Init call inside it.
    Engine::LogCapture capture;
    auto thrower = Thrower(4);
    EXPECT_TRUE(capture.HasError("has 4 handEffects, 7 needed"));
    FakeTarget& target = MakeTarget();
    for (int i = 0; i < 3; ++i) Throw(*thrower.skill, target).Arrive();
    EXPECT_EQ(target.hits.size(), 3u);
    // Rate 3 would light seven hands, but only four exist, so all four are lit and the landing
    // still completes.
    EXPECT_EQ(Lit(thrower.skill->handEffects), 4);
}

TEST_F(AxeGirlAttackTest, InitNeedsBothBoosts) {
    // Each round leaves out one boost and supplies the other, so Init has to require both. The
    // streamed number tells which round failed, as both share one expectation.
    for (StatType missing : {StatType::AxeGirlAttackDelayBoost, StatType::AxeGirldAttackSpeedBoost}) {
        std::vector<Stat> stats{Stat(10, StatType::Damage)};
        for (StatType type : {StatType::AxeGirlAttackDelayBoost, StatType::AxeGirldAttackSpeedBoost})
            if (type != missing) stats.emplace_back(1.0f, type);
        Engine::LogCapture capture;
        auto thrower = MakeAttacker<Skills::AxeGirlAttack>(stats);
        thrower.skill->launchPoint = &thrower.unit->transform();
        EXPECT_THROW(thrower.skill->Init(*thrower.unit), std::out_of_range) << static_cast<int>(missing);
    }
}
