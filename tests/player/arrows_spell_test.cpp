/*
 * Checks when the arrows spell strikes and whom it hits. Tests place units around a point, cast at
 * a chosen team and run past the delay of about one second. A hit shows as health falling from 100
 * to 70.
 */
#include "player/arrows_spell.h"

#include <gtest/gtest.h>

#include "engine/animation/particle_system.h"
#include "engine/core/time.h"
#include "player/spell_fixture.h"

namespace Torvane {
namespace {

using Engine::Vector3;

class ArrowsSpellTest : public Testing::SpellFixture {};

TEST_F(ArrowsSpellTest, AfterTheDelayEveryEnemyUnitWithinTheRadiusInTheGroundPlaneIsHit) {
    Unit& edge = MakeUnit(Team::Team2, {3, 0, 0});        // exactly the radius away
    // In space this unit is about 6.3 away, but in the ground plane it is 2, within the radius of
    // 3.
    Unit& high = MakeUnit(Team::Team2, {0, 6, -2});       // height does not count
    Unit& flyer = MakeUnit(Team::Team2, {0, 0, 1}, true);
    Unit& outside = MakeUnit(Team::Team2, {0, 0, 3.05f});
    Unit& own = MakeUnit(Team::Team1, {1, 0, 0});
    Step(1);

    ASSERT_TRUE(Arrows().TryCast({0, 0, 0}, Team::Team2));
    Run(0.9f);
    EXPECT_FLOAT_EQ(Hp(edge), 100.0f);  // still in the air
    Run(0.2f);
    EXPECT_FLOAT_EQ(Hp(edge), 70.0f);
    EXPECT_FLOAT_EQ(Hp(high), 70.0f);
    EXPECT_FLOAT_EQ(Hp(flyer), 70.0f);
    EXPECT_FLOAT_EQ(Hp(outside), 100.0f);
    EXPECT_FLOAT_EQ(Hp(own), 100.0f);
    // Two further seconds would reveal a second hit.
    Run(2.0f);
    EXPECT_FLOAT_EQ(Hp(edge), 70.0f);  // one volley, one hit
}

TEST_F(ArrowsSpellTest, TheDelayRunsOnRealTimeThroughAStoppedClock) {
    Unit& target = MakeUnit(Team::Team2, {1, 0, 1});
    Step(1);
    ASSERT_TRUE(Arrows().TryCast({0, 0, 0}, Team::Team2));
    // Stopping the clock after the cast makes sure a delay already running is not held up.
    Engine::Time::SetTimeScale(0.0f);
    match->PauseGame();
    Run(1.1f);
    EXPECT_FLOAT_EQ(Hp(target), 70.0f);
}

TEST_F(ArrowsSpellTest, TheVolleyShowsAtThePointAndTheSideIsTheOneAsked) {
    Unit& own = MakeUnit(Team::Team1, {10, 0, 10});
    Unit& enemy = MakeUnit(Team::Team2, {10, 0, 10});
    Step(1);
    Spells::ArrowsSpell& arrows = Arrows();
    arrows.startOffset = {0, 0.5f, 0};
    ASSERT_TRUE(arrows.TryCast({10, 0, 10}, Team::Team1));
    EXPECT_TRUE(arrows.origin->activeSelf());
    // The shown position is the cast point plus startOffset: height 0 + 0.5.
    EXPECT_EQ(arrows.origin->transform().position(), Vector3(10, 0.5f, 10));
    EXPECT_TRUE(arrows.effects[0]->isPlaying());
    Run(1.1f);
    EXPECT_FLOAT_EQ(Hp(own), 70.0f);
    EXPECT_FLOAT_EQ(Hp(enemy), 100.0f);
}

}  // namespace
}  // namespace Torvane
