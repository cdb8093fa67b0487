/*
 * Tests how a unit takes damage: armour scales the hit, evasion may cancel it, and the rest comes
 * off the health in the unit's stat table. Each test builds a configuration from StatsWith, spawns
 * a Grunt from it and strikes through DamageOf, the unit's damage intake. Results are read back
 * from the intake or the stat table, which share the same health. Two tests also subscribe to the
 * change events, to pin down when listeners are told.
 */
#include "units/damageable_unit.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "units/unit_fixture.h"

using namespace Torvane;
using Data::StatType;

namespace {

class Grunt final : public Unit {};

class DamageableUnitTest : public Testing::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        RegisterUnitPrefab<Grunt>();
    }
    // Sets Health and MaxHealth together, so the unit starts full, then appends the extra stats.
    // The large default keeps a unit alive through the hits a test deals.
    static std::vector<Stat> StatsWith(std::vector<Stat> extra, float health = 1000) {
        std::vector<Stat> stats = BasicStats();
        for (Stat& s : stats)
            if (s.Type == StatType::Health || s.Type == StatType::MaxHealth) s.Value = health;
        for (const Stat& s : extra) stats.push_back(s);
        return stats;
    }
};

}  // namespace

TEST_F(DamageableUnitTest, ArmourTakesFivePercentOfTheHitPerPoint) {
    struct Case {
        float armour;
        float hit;
        float taken;
    };
    // Taken is hit x (1 - 0.05 x armour), never below zero. Armour 19 lets 5 of 100 through, 25
    // would give -25 and is held at 0, and -10 raises the hit to 150.
    for (const Case& c : {Case{0, 100, 100}, Case{10, 100, 50}, Case{19, 100, 5}, Case{20, 100, 0}, Case{25, 100, 0},
                          Case{-10, 100, 150}}) {
        ConfigOf<Grunt> config{StatsWith({Stat(c.armour, StatType::Armor)})};
        Grunt& unit = Spawn(config);
        DamageOf(unit).TakeDamage(c.hit);
        EXPECT_FLOAT_EQ(1000 - unit.Stats().HP().Value, c.taken) << "armour " << c.armour;
    }
}

TEST_F(DamageableUnitTest, WithoutArmourTheWholeHitLands) {
    ConfigOf<Grunt> config{StatsWith({})};
    Grunt& unit = Spawn(config);
    EXPECT_FLOAT_EQ(DamageOf(unit).GetFinalDamage(40), 40);
    DamageOf(unit).TakeDamage(40);
    EXPECT_FLOAT_EQ(DamageOf(unit).HP(), 960);
}

TEST_F(DamageableUnitTest, ArmourChangesReachTheDamageIntake) {
    ConfigOf<Grunt> config{StatsWith({Stat(0, StatType::Armor)})};
    Grunt& unit = Spawn(config);
    // The modifier arrives after the spawn, so the intake must read armour at the time of the hit.
    // 0 + 10 points halve the 100, leaving 950.
    unit.Stats().AddModifier(StatModifier(StatType::Armor, ModifierType::Increase, 10));
    DamageOf(unit).TakeDamage(100);
    EXPECT_FLOAT_EQ(DamageOf(unit).HP(), 950);
}

TEST_F(DamageableUnitTest, NoEvasionNeverEvades) {
    ConfigOf<Grunt> config{StatsWith({Stat(0, StatType::Evasion)}, 100000)};
    Grunt& unit = Spawn(config);
    // 200 hits of 10 remove 2000 in total, and a single evaded hit would break the exact result.
    for (int i = 0; i < 200; ++i) DamageOf(unit).TakeDamage(10);
    EXPECT_FLOAT_EQ(DamageOf(unit).HP(), 100000 - 2000);
}

TEST_F(DamageableUnitTest, FullEvasionAlwaysEvadesYetListenersSeeAHitOfZero) {
    ConfigOf<Grunt> config{StatsWith({Stat(100, StatType::Evasion)})};
    Grunt& unit = Spawn(config);
    std::vector<float> told;
    unit.Stats().OnHpChanged.Subscribe(Engine::Delegate<void(const Stat&)>([&](const Stat& hp) { told.push_back(hp.Value); }));
    std::vector<float> damage;
    // Kept in a variable and tied to an owner so that the same delegate can be unsubscribed.
    // OnDamage is reached through the class and outlives this test, while the vector it writes to
    // does not.
    auto onDamage = Engine::Delegate<void(float)>(&damage, [&](float d) { damage.push_back(d); });
    UnitStats::OnDamage().Subscribe(onDamage);
    for (int i = 0; i < 50; ++i) DamageOf(unit).TakeDamage(10);
    UnitStats::OnDamage().Unsubscribe(onDamage);
    EXPECT_FLOAT_EQ(DamageOf(unit).HP(), 1000);
    // Every evaded hit still raises the health event, with the value unchanged at 1000.
    ASSERT_EQ(told.size(), 50u);
    EXPECT_FLOAT_EQ(told.back(), 1000);
    ASSERT_EQ(damage.size(), 50u);
    EXPECT_FLOAT_EQ(damage.back(), 0.0f);  // not NaN: an evaded hit on bare skin dealt nothing
}

TEST_F(DamageableUnitTest, HalfEvasionEvadesAboutHalfTheHits) {
    Engine::Random::InitState(7);
    ConfigOf<Grunt> config{StatsWith({Stat(50, StatType::Evasion)}, 100000)};
    Grunt& unit = Spawn(config);
    for (int i = 0; i < 1000; ++i) DamageOf(unit).TakeDamage(1);
    // Each landed hit costs 1, so the lost health is the number of hits. Floats hold whole numbers
    // of this size exactly.
    const float landed = 100000 - DamageOf(unit).HP();
    // The mean is 500 and the standard deviation about 16, so 70 either way is over four
    // deviations.
    EXPECT_GT(landed, 430);
    EXPECT_LT(landed, 570);
}

TEST_F(DamageableUnitTest, ADeadUnitTakesNothing) {
    ConfigOf<Grunt> config{StatsWith({})};
    Grunt& unit = Spawn(config);
    // Killing leaves the health at 1000. Being dead is therefore a state of its own, and the
    // intake must check it before it touches health or tells listeners.
    unit.Kill();
    int told = 0;
    unit.Stats().OnHpChanged.Subscribe(Engine::Delegate<void(const Stat&)>([&](const Stat&) { ++told; }));
    DamageOf(unit).TakeDamage(50);
    EXPECT_EQ(told, 0);
    EXPECT_FLOAT_EQ(DamageOf(unit).HP(), 1000);
    EXPECT_FALSE(DamageOf(unit).Alive());
}

TEST_F(DamageableUnitTest, AnswersForTheUnit) {
    ConfigOf<Grunt> config{StatsWith({}, 300)};
    Grunt& unit = Spawn(config, Team::Team2);
    DamageableUnit& intake = DamageOf(unit);
    EXPECT_EQ(intake.Team(), Team::Team2);
    EXPECT_EQ(intake.Affectable(), &unit.Stats());
    EXPECT_FLOAT_EQ(intake.MaxHp(), 300);
    EXPECT_EQ(intake.Type(), TargetType::GroundUnit);
    EXPECT_EQ(&intake.ViewTransform(), &intake.transform());
    // An assigned view transform takes the place of the intake's own, which is the fallback.
    intake.viewTransform = &unit.unitView->transform();
    EXPECT_EQ(&intake.ViewTransform(), &unit.unitView->transform());
}

TEST_F(DamageableUnitTest, AConfigurationWithoutMaxHealthFailsAtInit) {
    std::vector<Stat> stats;
    for (const Stat& s : BasicStats())
        if (s.Type != StatType::MaxHealth) stats.push_back(s);
    ConfigOf<Grunt> config{stats};
    Engine::LogCapture capture;
    // The failure comes out of Create itself, so a unit short of this stat is never handed to the
    // caller.
    EXPECT_THROW(config.Create(Team::Team1), std::out_of_range);
    EXPECT_TRUE(capture.HasError("MaxHealth"));
}
