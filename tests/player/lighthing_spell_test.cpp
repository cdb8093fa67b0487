/*
 * Casts the lightning spell at units around the origin and follows it from choosing a target to
 * the strike. The target is chosen when the spell is cast, the thunder sounds during the wait, and
 * the damage lands once the configured 0.8 s are over. Range 4, damage 40 and the bolt's 0.5 lift
 * come from the shared spell fixture, so the numbers here depend on it.
 */
#include "player/lighthing_spell.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "player/spell_fixture.h"

namespace Torvane {
namespace {

using Engine::Vector3;

class LighthingSpellTest : public Testing::SpellFixture {};

TEST_F(LighthingSpellTest, StrikesTheNearestEnemyUnitAfterTheDelayAndTheThunderComesFirst) {
    Unit& nearest = MakeUnit(Team::Team2, {1, 0, 0});
    Unit& other = MakeUnit(Team::Team2, {2, 0, 0});
    Unit& own = MakeUnit(Team::Team1, {0, 0, 0});
    Step(1);
    Spells::LighthingSpell& lightning = Lightning();
    // The team passed in is the side to be hit. The caster's own unit stands right on the point
    // and is still passed over for the enemy one unit away.
    ASSERT_TRUE(lightning.TryCast({0, 0, 0}, Team::Team2));
    EXPECT_EQ(lightning.CurrentTarget(), nearest.DamageBehaviour());
    EXPECT_TRUE(lightning.CastingOnTarget());
    EXPECT_FALSE(Playing(AudioName::ThunderSound));
    Run(0.55f);
    EXPECT_TRUE(Playing(AudioName::ThunderSound));
    EXPECT_FLOAT_EQ(Hp(nearest), 100.0f);
    // 0.55 s falls before the 0.8 s delay and 0.85 s after it, so one hit of 40 takes 100 down to
    // 60.
    Run(0.3f);
    EXPECT_FLOAT_EQ(Hp(nearest), 60.0f);
    EXPECT_FLOAT_EQ(Hp(other), 100.0f);
    EXPECT_FLOAT_EQ(Hp(own), 100.0f);
    EXPECT_FALSE(lightning.CastingOnTarget());
}

TEST_F(LighthingSpellTest, TheBoltFollowsItsTargetUntilTheStrike) {
    Unit& target = MakeUnit(Team::Team2, {3, 0, 0});
    Step(1);
    Spells::LighthingSpell& lightning = Lightning();
    ASSERT_TRUE(lightning.TryCast({0, 0, 0}, Team::Team2));
    // The target moves after the cast, so a bolt that kept the cast-time position would fail the z
    // check below.
    target.transform().SetPosition({3, 0, 2});
    Step(1);
    const Vector3 at = lightning.origin->transform().position();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.z, 2.0f);
    EXPECT_FLOAT_EQ(at.y, target.DamageBehaviour()->ViewTransform().position().y + 0.5f);
}

TEST_F(LighthingSpellTest, AFlyerIsStruckAndTheBoltHangsAtTheCastHeight) {
    Unit& flyer = MakeUnit(Team::Team2, {2, 0, 0}, true);
    Step(1);
    Spells::LighthingSpell& lightning = Lightning();
    ASSERT_TRUE(lightning.TryCast({0, 0, 0}, Team::Team2));
    Step(1);
    // The height is the cast point's 0 plus the 0.5 start offset; the flyer's own height is not
    // used.
    EXPECT_FLOAT_EQ(lightning.origin->transform().position().y, 0.5f);
    Run(0.9f);
    EXPECT_FLOAT_EQ(Hp(flyer), 60.0f);
}

TEST_F(LighthingSpellTest, WithNoEnemyInRangeItStrikesTheGroundAndHurtsNobody) {
    // 4.5 lies outside the range of 4, which leaves no valid target.
    Unit& far = MakeUnit(Team::Team2, {4.5f, 0, 0});
    Unit& own = MakeUnit(Team::Team1, {0, 0, 0});
    Step(1);
    Spells::LighthingSpell& lightning = Lightning();
    ASSERT_TRUE(lightning.TryCast({0, 0, 0}, Team::Team2));
    EXPECT_EQ(lightning.CurrentTarget(), nullptr);
    EXPECT_TRUE(lightning.origin->activeSelf());
    EXPECT_EQ(lightning.origin->transform().position(), Vector3(0, 0.5f, 0));
    // A cast that finds nobody still succeeds and starts the cooldown.
    EXPECT_FALSE(lightning.Ready());
    Run(1.0f);
    EXPECT_FLOAT_EQ(Hp(far), 100.0f);
    EXPECT_FLOAT_EQ(Hp(own), 100.0f);
}

TEST_F(LighthingSpellTest, TheStrikeWaitsOnRealTimeThroughAPause) {
    Unit& target = MakeUnit(Team::Team2, {1, 0, 0});
    Step(1);
    ASSERT_TRUE(Lightning().TryCast({0, 0, 0}, Team::Team2));
    match->PauseGame();
    // Both the match pause and a time scale of zero are in force, so a delay counted in scaled
    // time would never run out and the health would stay at 100.
    Engine::Time::SetTimeScale(0.0f);
    Run(0.9f);
    EXPECT_FLOAT_EQ(Hp(target), 60.0f);
}

}  // namespace
}  // namespace Torvane
