/*
 * Drops the meteor on a point and checks who is hurt, and when. Unlike a spell with a timed delay,
 * its damage comes from the falling rock's impact, so the tests let the match run until the rock
 * is down. Radius 3 and damage 50 come from the shared spell fixture, while each test that casts
 * sets its own start height.
 */
#include "player/meteor_spell.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "player/spell_fixture.h"
#include "projectiles/meteor_projectile.h"

namespace Torvane {
namespace {

using Engine::Vector3;

class MeteorSpellTest : public Testing::SpellFixture {};

TEST_F(MeteorSpellTest, OnImpactEveryEnemyUnitWithinTheRadiusOfTheRockIsHit) {
    // Three units from the centre at x = 5, so the edge of the radius counts as inside.
    Unit& edge = MakeUnit(Team::Team2, {8, 0, 5});  // exactly the radius away
    // Four units up is more than the radius of 3, yet this unit is hit, so the height difference
    // is left out of the distance.
    Unit& high = MakeUnit(Team::Team2, {5, 4, 5});
    // 3.1 units away, just too far.
    Unit& outside = MakeUnit(Team::Team2, {5, 0, 8.1f});
    Unit& own = MakeUnit(Team::Team1, {5, 0, 5});
    Step(1);
    Spells::MeteorSpell& meteor = Meteor();
    meteor.startOffset = {0, 10, 0};

    ASSERT_TRUE(meteor.TryCast({5, 0, 5}, Team::Team2));
    EXPECT_TRUE(Playing(AudioName::MeteorSound));
    EXPECT_FALSE(meteor.Ready());
    EXPECT_FLOAT_EQ(Hp(edge), 100.0f);  // the rock is still falling
    Run(1.0f);
    EXPECT_FLOAT_EQ(Hp(edge), 50.0f);
    EXPECT_FLOAT_EQ(Hp(high), 50.0f);
    EXPECT_FLOAT_EQ(Hp(outside), 100.0f);
    EXPECT_FLOAT_EQ(Hp(own), 100.0f);
}

TEST_F(MeteorSpellTest, TheRockFallsFromAboveThePointAndItsOwnerIsTheAffectedSide) {
    Spells::MeteorSpell& meteor = Meteor();
    meteor.startOffset = {0, 10, 0};
    ASSERT_TRUE(meteor.TryCast({5, 0, 5}, Team::Team2));
    auto rocks = Engine::World::FindObjectsOfType<Projectiles::MeteorProjectile>(false);
    ASSERT_EQ(rocks.size(), 1u);
    // The projectile carries the side it will hurt, not the side that cast it.
    EXPECT_EQ(rocks[0]->OwnerTeam(), Team::Team2);
    EXPECT_TRUE(rocks[0]->IsMoving());
    EXPECT_GT(rocks[0]->transform().position().y, 5.0f);
    EXPECT_EQ(rocks[0]->TargetPoint(), Vector3(5, 0, 5));
}

TEST_F(MeteorSpellTest, TheBlastComesWithTheRockWhichHoldsStillWhileTheMatchIsPaused) {
    Unit& target = MakeUnit(Team::Team2, {5, 0, 5});
    Step(1);
    Spells::MeteorSpell& meteor = Meteor();
    meteor.startOffset = {0, 10, 0};
    // The cast is accepted during the pause, but the rock does not move, so two seconds pass
    // without damage; it lands only after the match continues.
    match->PauseGame();
    ASSERT_TRUE(meteor.TryCast({5, 0, 5}, Team::Team2));
    Run(2.0f);
    EXPECT_FLOAT_EQ(Hp(target), 100.0f);
    match->ContinueGameAfterPause();
    Run(1.0f);
    EXPECT_FLOAT_EQ(Hp(target), 50.0f);
}

TEST_F(MeteorSpellTest, WithoutAMeteorConfigurationNothingIsCastAndTheSpellStaysReady) {
    Spells::MeteorSpell& meteor = Meteor();
    meteor.meteorConfig = nullptr;
    Engine::LogCapture log;
    EXPECT_FALSE(meteor.TryCast({0, 0, 0}, Team::Team2));
    EXPECT_TRUE(log.HasError("meteorConfig"));
    // A refused cast must not start the cooldown, or the player would wait for a spell that never
    // fell.
    EXPECT_TRUE(meteor.Ready());
}

}  // namespace
}  // namespace Torvane
