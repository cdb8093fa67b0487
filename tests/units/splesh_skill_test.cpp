/*
 * Checks a skill that damages the enemies around its target and leaves the target itself out.
 * Splasher gives an attacker damage 40, a splash share of 0.5 and a radius of 3, so a splashed
 * soldier drops from 100 health to 80. Soldiers are used as bystanders because they are announced
 * to the unit registry, which the skill searches.
 */
#include "units/splesh_skill.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "units/skill_arena.h"

using namespace Torvane;
using namespace Torvane::Testing;
using Data::StatType;

namespace {

class SpleshSkillTest : public SkillArena {
protected:
    Attacker<SpleshSkill> Splasher(Team team = Team::Team1) {
        auto splasher = MakeAttacker<SpleshSkill>(
            {Stat(40, StatType::Damage), Stat(0.5f, StatType::SpleshDamage), Stat(3, StatType::SpleshRadius)}, team);
        // Init looks for the unit registry, so a test calls MakeRegistry before Splasher unless it
        // wants the error.
        splasher.skill->Init(*splasher.unit);
        return splasher;
    }
};

}  // namespace

TEST_F(SpleshSkillTest, HitsTheEnemiesAroundTheTargetButNotTheTarget) {
    MakeRegistry();
    DamageableUnit& primary = MakeSoldier(Team::Team2, {10, 0, 0});
    // Distances are from the primary at x 10: this one is 2 away and inside the radius of 3, while
    // the one at x 14 is 4 away and outside. The soldier of the attacker's own side is just 1
    // away, so only its team spares it.
    DamageableUnit& near = MakeSoldier(Team::Team2, {12, 0, 0});
    DamageableUnit& flyer = MakeSoldier(Team::Team2, {10, 8, 1}, TargetType::AirUnit);  // height does not count
    DamageableUnit& edge = MakeSoldier(Team::Team2, {10, 0, 3});                         // boundary included
    DamageableUnit& far = MakeSoldier(Team::Team2, {14, 0, 0});
    DamageableUnit& ownSide = MakeSoldier(Team::Team1, {11, 0, 0});
    auto splasher = Splasher();

    Engine::LogCapture capture;
    splasher.skill->SetTarget(&primary);
    splasher.skill->Execute();

    EXPECT_FLOAT_EQ(primary.HP(), 100.0f);
    EXPECT_FLOAT_EQ(near.HP(), 80.0f);
    EXPECT_FLOAT_EQ(flyer.HP(), 80.0f);
    EXPECT_FLOAT_EQ(edge.HP(), 80.0f);
    EXPECT_FLOAT_EQ(far.HP(), 100.0f);
    EXPECT_FLOAT_EQ(ownSide.HP(), 100.0f);
    // Three soldiers lose health but the log says 4, because the primary lies in the circle too
    // and is counted although it takes no splash.
    EXPECT_TRUE(capture.Has("splashes 4 units"));
}

TEST_F(SpleshSkillTest, AnEastSplasherSparesTheEast) {
    MakeRegistry();
    DamageableUnit& primary = MakeSoldier(Team::Team1, {0, 0, 0});
    DamageableUnit& westNear = MakeSoldier(Team::Team1, {1, 0, 0});
    // Both neighbours are inside the radius, at 1 and about 1.41, so the team alone decides who is
    // hit.
    DamageableUnit& eastNear = MakeSoldier(Team::Team2, {1, 0, 1});
    auto splasher = Splasher(Team::Team2);
    splasher.skill->SetTarget(&primary);
    splasher.skill->Execute();
    EXPECT_FLOAT_EQ(westNear.HP(), 80.0f);
    EXPECT_FLOAT_EQ(eastNear.HP(), 100.0f);
}

TEST_F(SpleshSkillTest, WithoutATargetNothingHappens) {
    MakeRegistry();
    DamageableUnit& near = MakeSoldier(Team::Team2, {0, 0, 0});
    auto splasher = Splasher();
    splasher.skill->Execute();
    FakeTarget& gone = MakeTarget(TargetType::GroundUnit, Team::Team2, {0, 0, 0});
    splasher.skill->SetTarget(&gone);
    // Destroyed at once while the skill still has it as target, so Execute has to notice that the
    // target is gone. The soldier stands on the same spot and would show any splash.
    Engine::World::DestroyImmediate(&gone.gameObject());
    splasher.skill->Execute();
    EXPECT_FLOAT_EQ(near.HP(), 100.0f);
}

TEST_F(SpleshSkillTest, WithoutARegistryInitSaysSoAndTheSkillDoesNothing) {
    // The capture has to exist before Splasher, since the error is logged during Init. A missing
    // registry does not throw, unlike a missing stat.
    Engine::LogCapture capture;
    auto splasher = Splasher();
    EXPECT_TRUE(capture.HasError("SpleshSkill finds no UnitManager"));
    FakeTarget& target = MakeTarget();
    splasher.skill->SetTarget(&target);
    splasher.skill->Execute();
    EXPECT_TRUE(target.hits.empty());
}

TEST_F(SpleshSkillTest, InitNeedsDamageAndBothSplashStats) {
    // Each round leaves out one of the three stats and gives the other two, so every one of them
    // is shown to be required by itself.
    for (StatType missing : {StatType::Damage, StatType::SpleshDamage, StatType::SpleshRadius}) {
        std::vector<Stat> stats;
        for (StatType type : {StatType::Damage, StatType::SpleshDamage, StatType::SpleshRadius})
            if (type != missing) stats.emplace_back(1.0f, type);
        Engine::LogCapture capture;
        auto splasher = MakeAttacker<SpleshSkill>(stats);
        EXPECT_THROW(splasher.skill->Init(*splasher.unit), std::out_of_range) << static_cast<int>(missing);
    }
}
