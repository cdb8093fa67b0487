/*
 * Checks that the heal skill raises the health of the units it was given and restarts its
 * particles. Friend makes a target with its own stat table, which is where a heal lands. Tests set
 * the amount and the target list, call Execute, then read the tables. The list is replaced by each
 * SetTargets call and may hold units that are destroyed before Execute.
 */
#include "units/heal_skill.h"

#include <gtest/gtest.h>

#include "engine/animation/particle_system.h"
#include "units/skill_arena.h"

using namespace Torvane;
using namespace Torvane::Testing;
using Data::StatType;

namespace {

class HealSkillTest : public SkillArena {
protected:
    /// A friend with a stat table of its own, so healing can reach it.
    FakeTarget& Friend(float hp, float maxHp) {
        FakeTarget& target = MakeTarget(TargetType::GroundUnit, Team::Team1);
        auto& table = target.gameObject().AddComponent<UnitStats>();
        table.Init(std::vector<Stat>{Stat(hp, StatType::Health), Stat(maxHp, StatType::MaxHealth)});
        target.affectable = &table;
        return target;
    }
};

}  // namespace

TEST_F(HealSkillTest, HealsEveryListedUnitUpToItsMaxHealth) {
    auto healer = MakeAttacker<Skills::HealSkill>({});
    healer.skill->SetHealHP(30);
    FakeTarget& hurt = Friend(50, 100);
    FakeTarget& almost = Friend(90, 100);
    FakeTarget& tower = MakeTarget(TargetType::Building, Team::Team1);  // no stat table
    healer.skill->SetTargets({&hurt, &almost, &tower});
    // The first friend goes from 50 to 80. The second would reach 120 and stops at 100, and the
    // tower, with no table to heal, is passed over.
    healer.skill->Execute();
    EXPECT_FLOAT_EQ(hurt.affectable->HP().Value, 80.0f);
    EXPECT_FLOAT_EQ(almost.affectable->HP().Value, 100.0f);
    EXPECT_TRUE(tower.hits.empty());
}

TEST_F(HealSkillTest, SetTargetsReplacesTheListAndSkipsTheGone) {
    auto healer = MakeAttacker<Skills::HealSkill>({});
    healer.skill->SetHealHP(10);
    FakeTarget& first = Friend(10, 100);
    FakeTarget& second = Friend(10, 100);
    FakeTarget& gone = Friend(10, 100);
    healer.skill->SetTargets({&first, &gone});
    healer.skill->SetTargets({&second, &gone});
    // Destroyed after it was listed, so Execute has to notice that it is gone before using it.
    Engine::World::DestroyImmediate(&gone.gameObject());
    healer.skill->Execute();
    EXPECT_FLOAT_EQ(first.affectable->HP().Value, 10.0f);
    EXPECT_FLOAT_EQ(second.affectable->HP().Value, 20.0f);
}

TEST_F(HealSkillTest, RestartsItsParticles) {
    auto healer = MakeAttacker<Skills::HealSkill>({});
    auto& glow = Engine::World::CreateGameObject("Glow").AddComponent<Engine::ParticleSystem>();
    glow.SetDuration(2.0f);
    // Stopped first, so that playing afterwards can only come from Execute. The null entry must be
    // skipped, and no targets are set, so the particles do not depend on having someone to heal.
    glow.Stop();
    healer.skill->effects = {&glow, nullptr};
    healer.skill->Execute();
    EXPECT_TRUE(glow.isPlaying());
    EXPECT_FLOAT_EQ(glow.time(), 0.0f);
}
