/*
 * Checks RangeAttackSkill from the shot to the damage. Archer builds an attacker with a bow as
 * launch point, and Fire sets the target, executes the skill and returns the held projectile,
 * which lands only when the test calls Arrive. That gap lets a test destroy the target, fire again
 * or pool the projectile in mid-flight. Damage, critical hits and healing are then read from the
 * target's hits and the archer's HP.
 */
#include "units/range_attack_skill.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "units/skill_arena.h"

using namespace Torvane;
using namespace Torvane::Testing;
using Data::StatType;

namespace {

class RangeAttackSkillTest : public SkillArena {
protected:
    Attacker<Skills::RangeAttackSkill> Archer(std::vector<Stat> extra = {}) {
        // Health starts below MaxHealth so that healing has room to show.
        std::vector<Stat> stats{Stat(200, StatType::Health), Stat(500, StatType::MaxHealth), Stat(10, StatType::Damage)};
        stats.insert(stats.end(), extra.begin(), extra.end());
        auto archer = MakeAttacker<Skills::RangeAttackSkill>(stats);
        Engine::GameObject& bow = Engine::World::CreateGameObject("Bow");
        bow.transform().SetParent(&archer.unit->transform(), false);
        bow.transform().SetLocalPosition({0, 1, 0.5f});
        archer.skill->launchPoint = &bow.transform();
        archer.skill->projectileConfig = &shot;
        archer.skill->Init(*archer.unit);
        return archer;
    }

    HeldProjectile& Fire(Skills::Skill& skill, IDamageable& target) {
        skill.SetTarget(&target);
        skill.Execute();
        auto shots = Live<HeldProjectile>();
        EXPECT_FALSE(shots.empty());
        // Relies on Live listing the newest projectile last.
        return *shots.back();
    }
};

}  // namespace

TEST_F(RangeAttackSkillTest, FiresFromTheLaunchPointAtAPointAboveTheTarget) {
    auto archer = Archer();
    FakeTarget& target = MakeTarget(TargetType::GroundUnit, Team::Team2, {8, 0, 3});
    HeldProjectile& arrow = Fire(*archer.skill, target);

    EXPECT_TRUE(target.hits.empty());  // nothing before arrival
    EXPECT_EQ(arrow.launches, 1);
    EXPECT_EQ(arrow.startPoint, archer.skill->launchPoint->position());
    // The aim is a fixed point, the target's (8, 0, 3) raised by 2 on y; no object is followed.
    EXPECT_EQ(arrow.aimPoint, (Engine::Vector3{8, 2, 3}));
    EXPECT_EQ(arrow.followedObject, nullptr);
    EXPECT_EQ(arrow.launchTeam, Team::Team1);
    EXPECT_EQ(archer.skill->ProjectilesInFlight(), 1u);

    arrow.Arrive();
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_FLOAT_EQ(target.hits[0], 10.0f);
    EXPECT_EQ(arrow.transform().parent(), &target.ViewTransform());  // stuck in the target
    EXPECT_EQ(archer.skill->ProjectilesInFlight(), 0u);
}

TEST_F(RangeAttackSkillTest, EachShotHitsTheTargetItWasFiredAt) {
    auto archer = Archer();
    FakeTarget& first = MakeTarget();
    FakeTarget& second = MakeTarget();
    HeldProjectile& atFirst = Fire(*archer.skill, first);
    HeldProjectile& atSecond = Fire(*archer.skill, second);
    ASSERT_NE(&atFirst, &atSecond);

    // Arriving in reverse order shows that each shot keeps its own target rather than using the
    // skill's current one.
    atSecond.Arrive();
    atFirst.Arrive();
    EXPECT_EQ(first.hits.size(), 1u);
    EXPECT_EQ(second.hits.size(), 1u);
    EXPECT_EQ(archer.skill->ProjectilesInFlight(), 0u);
}

TEST_F(RangeAttackSkillTest, AShotWhoseTargetIsGoneHitsNothing) {
    auto archer = Archer({Stat(0.5f, StatType::Vampirism)});
    FakeTarget& target = MakeTarget();
    HeldProjectile& arrow = Fire(*archer.skill, target);
    Engine::World::DestroyImmediate(&target.gameObject());
    arrow.Arrive();
    // A counted hit would have healed 0.5 * 10 = 5, giving 205.
    EXPECT_FLOAT_EQ(archer.stats->HP().Value, 200.0f);
    EXPECT_EQ(archer.skill->ProjectilesInFlight(), 0u);
}

TEST_F(RangeAttackSkillTest, VampirismCountsTheCriticalDamage) {
    auto archer = Archer({Stat(0.5f, StatType::Vampirism), Stat(100, StatType::CritChance),
                          Stat(3, StatType::CritDamageMultiplier)});
    FakeTarget& target = MakeTarget();
    Fire(*archer.skill, target).Arrive();
    ASSERT_EQ(target.hits.size(), 1u);
    // Damage 10 times 3 is 30, and half of that heals 15: 200 + 15 = 215. The building below takes
    // the same 30 but gives no healing, so HP stays at 215.
    EXPECT_FLOAT_EQ(target.hits[0], 30.0f);
    EXPECT_FLOAT_EQ(archer.stats->HP().Value, 215.0f);

    FakeTarget& tower = MakeTarget(TargetType::Building);
    Fire(*archer.skill, tower).Arrive();
    EXPECT_FLOAT_EQ(tower.hits[0], 30.0f);
    EXPECT_FLOAT_EQ(archer.stats->HP().Value, 215.0f);
}

TEST_F(RangeAttackSkillTest, CritChanceIsReadInPercent) {
    Engine::Random::InitState(1234);
    auto archer = Archer({Stat(50, StatType::CritChance), Stat(2, StatType::CritDamageMultiplier)});
    FakeTarget& target = MakeTarget();
    constexpr int kShots = 2000;
    for (int i = 0; i < kShots; ++i) Fire(*archer.skill, target).Arrive();
    ASSERT_EQ(target.hits.size(), static_cast<std::size_t>(kShots));
    int crits = 0;
    for (float hit : target.hits) {
        EXPECT_TRUE(hit == 10.0f || hit == 20.0f) << hit;
        if (hit == 20.0f) ++crits;
    }
    // A chance of 50 percent gives about 1000 of 2000, with 100 allowed either way. Read as a
    // fraction, 50 would make each shot critical and give 2000.
    EXPECT_NEAR(crits, kShots / 2, kShots / 20);
}

TEST_F(RangeAttackSkillTest, CritChanceWithoutMultiplierLosesTheHitWithAnError) {
    Engine::LogCapture capture;
    auto archer = Archer({Stat(100, StatType::CritChance)});
    FakeTarget& target = MakeTarget();
    Fire(*archer.skill, target).Arrive();
    // The hit is dropped, not dealt at plain damage, yet the shot still leaves the in-flight
    // count.
    EXPECT_TRUE(target.hits.empty());
    EXPECT_TRUE(capture.HasError("CritDamageMultiplier"));
    EXPECT_EQ(archer.skill->ProjectilesInFlight(), 0u);
}

TEST_F(RangeAttackSkillTest, WithoutAProjectileConfigNothingIsFired) {
    Engine::LogCapture capture;
    auto archer = Archer();
    archer.skill->projectileConfig = nullptr;
    FakeTarget& target = MakeTarget();
    archer.skill->SetTarget(&target);
    // Called directly because Fire dereferences the last live projectile, and here there is none.
    archer.skill->Execute();
    EXPECT_TRUE(Live<HeldProjectile>().empty());
    EXPECT_TRUE(capture.HasError("has no projectileConfig"));
}

TEST_F(RangeAttackSkillTest, InitWithoutDamageFails) {
    Engine::LogCapture capture;
    // Archer cannot be used here: it adds Damage and runs Init itself, outside the EXPECT_THROW.
    auto archer = MakeAttacker<Skills::RangeAttackSkill>({Stat(200, StatType::Health)});
    archer.skill->projectileConfig = &shot;
    EXPECT_THROW(archer.skill->Init(*archer.unit), std::out_of_range);
    EXPECT_TRUE(capture.HasError("RangeAttackSkill needs the stat Damage"));
}

TEST_F(RangeAttackSkillTest, AProjectileBackFromThePoolBeforeArrivingServesTheNewShot) {
    auto archer = Archer();
    FakeTarget& first = MakeTarget();
    FakeTarget& second = MakeTarget();
    HeldProjectile& arrow = Fire(*archer.skill, first);
    arrow.gameObject().SetActive(false);  // its flight was cut short: back to the pool
    HeldProjectile& again = Fire(*archer.skill, second);
    ASSERT_EQ(&again, &arrow);
    // The same object now serves a new shot, so its old entry must be replaced: a count of 2, or a
    // hit on the first target, would mean the cut-short shot is still remembered.
    EXPECT_EQ(archer.skill->ProjectilesInFlight(), 1u);
    again.Arrive();
    EXPECT_TRUE(first.hits.empty());
    EXPECT_EQ(second.hits.size(), 1u);
}
