/*
 * Checks that the critical skill adds its extra damage on top of an ordinary hit, at the
 * configured chance, with a flash on the weapon. Reaper builds an attacker with fixed damage and
 * multiplier, hangs a scythe on it and runs Init, which reads the stats. Tests then set a target
 * and call Execute, and a successful roll appears as one entry in the target's hits. No ordinary
 * attack runs here, so those hits hold the skill's share alone.
 */
#include "units/crit_skill.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "units/skill_arena.h"

using namespace Torvane;
using namespace Torvane::Testing;
using Data::StatType;

namespace {

class CritSkillTest : public SkillArena {
protected:
    Attacker<Skills::CritSkill> Reaper(float chance) {
        auto reaper = MakeAttacker<Skills::CritSkill>({Stat(200, StatType::Health), Stat(10, StatType::Damage),
                                                       Stat(chance, StatType::CritChance),
                                                       Stat(3, StatType::CritDamageMultiplier)});
        Engine::GameObject& scythe = Engine::World::CreateGameObject("Scythe");
        scythe.transform().SetParent(&reaper.unit->transform(), false);
        // The offset separates the weapon from the unit's origin, so a zero local position under
        // the scythe really means at the scythe.
        scythe.transform().SetLocalPosition({0.5f, 1, 0});
        reaper.unit->weaponTransform = &scythe.transform();
        reaper.skill->Init(*reaper.unit);
        return reaper;
    }
};

}  // namespace

TEST_F(CritSkillTest, AddsOnlyTheSurplusAndFlashesTheWeapon) {
    auto reaper = Reaper(1.0f);
    FakeTarget& target = MakeTarget();
    reaper.skill->SetTarget(&target);
    reaper.skill->Execute();
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_FLOAT_EQ(target.hits[0], 20.0f);  // 10 x 3 - 10
    auto flashes = Live<MarkEffect>();
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->transform().parent(), reaper.unit->WeaponTransform());
    EXPECT_EQ(flashes[0]->transform().localPosition(), Engine::Vector3::zero());
}

// A chance of 50 is not 50 percent: rolls are compared on a 0 to 1 scale, so it succeeds every
// time. The seed makes the half-chance case repeatable.
TEST_F(CritSkillTest, CritChanceIsReadAsAFraction) {
    // 50 on the fraction scale: every roll succeeds; 0.5 succeeds about half the time.
    Engine::Random::InitState(99);
    struct Case {
        float chance;
        int expected;
        int tolerance;
    };
    constexpr int kRolls = 2000;
    // For 0.5 the expected count is 1000 with 100 of slack. The standard deviation of 2000 even
    // rolls is about 22, so the slack is over four deviations, yet a wrong scale would miss it by
    // far.
    for (Case c : {Case{50, kRolls, 0}, Case{0.5f, kRolls / 2, kRolls / 20}, Case{0, 0, 0}}) {
        auto reaper = Reaper(c.chance);
        FakeTarget& target = MakeTarget();
        reaper.skill->SetTarget(&target);
        for (int i = 0; i < kRolls; ++i) reaper.skill->Execute();
        EXPECT_NEAR(static_cast<int>(target.hits.size()), c.expected, c.tolerance) << c.chance;
    }
}

TEST_F(CritSkillTest, WithoutTheEffectConfigTheHitStillLands) {
    // Cleared before the attacker is built, so Init and Execute both run without the effect's
    // configuration.
    effects.reaperCrit = nullptr;
    auto reaper = Reaper(1.0f);
    FakeTarget& target = MakeTarget();
    reaper.skill->SetTarget(&target);
    reaper.skill->Execute();
    EXPECT_EQ(target.hits.size(), 1u);
    EXPECT_TRUE(Live<MarkEffect>().empty());
}

TEST_F(CritSkillTest, InitNeedsEachOfItsThreeStats) {
    for (StatType missing : {StatType::CritChance, StatType::CritDamageMultiplier, StatType::Damage}) {
        std::vector<Stat> stats;
        // Builds the list with one stat left out, so each pass can only fail on that stat. The
        // capture is created anew in each pass, which makes the expected error count 1 and not a
        // running total.
        for (StatType type : {StatType::CritChance, StatType::CritDamageMultiplier, StatType::Damage})
            if (type != missing) stats.emplace_back(1.0f, type);
        Engine::LogCapture capture;
        auto reaper = MakeAttacker<Skills::CritSkill>(stats);
        EXPECT_THROW(reaper.skill->Init(*reaper.unit), std::out_of_range) << static_cast<int>(missing);
        EXPECT_EQ(capture.Errors().size(), 1u);
    }
}
