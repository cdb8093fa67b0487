/*
 * Exercises the area that changes the stats of enemy units inside it: what goes on when they
 * enter, what comes off when they leave, die or outlast it, and how its clock runs. The stat tests
 * share one path: an area at the origin, a unit within its radius of 2 or moved out to x = 10, two
 * frames for the trigger to report, then a look at the unit's stats.
 */
#include "projectiles/area_affector.h"

#include <gtest/gtest.h>

#include "engine/animation/particle_system.h"
#include "engine/core/ref.h"
#include "engine/physics/sphere_collider.h"
#include "engine/core/world.h"
#include "projectiles/affector_fixture.h"
#include "data/stat_modifier.h"

namespace Torvane {
namespace {

using Data::StatType;
using Engine::Vector3;

class AreaAffectorTest : public Testing::AffectorFixture {
protected:
    // Takes the slow as a positive amount and negates it, so Slow(1.5) brings a Speed of 3 down to
    // 1.5.
    static StatModifier Slow(float amount) { return StatModifier(StatType::Speed, ModifierType::Increase, -amount); }

    Affectors::AreaAffector& Dirt(float amount, float seconds = 10.0f) {
        Affectors::AreaAffector& area = MakeArea({0, 0, 0}, seconds);
        area.SetStatModifier(Slow(amount));
        return area;
    }
};

TEST_F(AreaAffectorTest, SlowsAnEnemyInsideAndRestoresItWhenItLeaves) {
    struct Case {
        float amount;
        float inside;
    };
    // From a base Speed of 3: 3 - 1.5 = 1.5, 3 - 0.5 = 2.5, and 3 - 3 = 0, a unit brought to a
    // full stop.
    const Case cases[] = {{1.5f, 1.5f}, {0.5f, 2.5f}, {3.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        Affectors::AreaAffector& area = Dirt(c.amount);
        Unit& enemy = MakeUnit(Team::Team2, {1, 0, 0});
        Step(2);
        EXPECT_FLOAT_EQ(Speed(enemy), c.inside);
        EXPECT_EQ(area.AffectedCount(), 1u);
        enemy.transform().SetPosition({10, 0, 0});
        Step(2);
        EXPECT_FLOAT_EQ(Speed(enemy), 3.0f);
        EXPECT_EQ(area.AffectedCount(), 0u);
        // Both objects go at once, or the old area would still lie at the origin and slow the next
        // case's unit as well.
        Engine::World::DestroyImmediate(&area.gameObject());
        Engine::World::DestroyImmediate(&enemy.gameObject());
    }
}

TEST_F(AreaAffectorTest, LeavesTheOtherSideAndObjectsWithoutStatsAlone) {
    Affectors::AreaAffector& area = Dirt(1.5f);
    Unit& own = MakeUnit(Team::Team1, {1, 0, 0});
    Engine::GameObject& crate = Engine::World::CreateGameObject("Crate");
    // The crate is on the enemy layer and has a collider, so what sets it apart from a target is
    // that it has no stats.
    crate.SetLayer(static_cast<int>(Team::Team2));
    crate.AddComponent<Engine::SphereCollider>();
    crate.transform().SetPosition({-1, 0, 0});
    Step(2);
    EXPECT_FLOAT_EQ(Speed(own), 3.0f);
    EXPECT_EQ(area.AffectedCount(), 0u);
    // Leaving must not take off a slow that was not put on, which would lift the Speed above 3.
    own.transform().SetPosition({10, 0, 0});
    Step(2);
    EXPECT_FLOAT_EQ(Speed(own), 3.0f);
}

TEST_F(AreaAffectorTest, AUnitWithATalentSpeedModifierKeepsItThroughTheDirt) {
    Affectors::AreaAffector& area = Dirt(1.5f);
    Unit& enemy = MakeUnit(Team::Team2, {10, 0, 0});
    // The talent takes the unit from 3 to 4 before it meets the area. The area's own -1.5 then
    // finds the Speed modifier taken, yet the unit still counts as affected.
    const StatModifier talent(StatType::Speed, ModifierType::Increase, 1.0f);
    enemy.Stats().AddModifier(talent);
    ASSERT_FLOAT_EQ(Speed(enemy), 4.0f);

    enemy.transform().SetPosition({1, 0, 0});
    Step(2);
    EXPECT_FLOAT_EQ(Speed(enemy), 4.0f);  // one modifier per stat: the talent stays in force
    EXPECT_TRUE(area.IsAffecting(enemy.Stats()));

    enemy.transform().SetPosition({10, 0, 0});
    Step(2);
    // Leaving must neither strip the talent nor make the unit faster than before.
    EXPECT_FLOAT_EQ(Speed(enemy), 4.0f);
    // One modifier left means the exit did not remove the talent merely because it acts on the
    // same stat.
    EXPECT_EQ(enemy.Stats().ModifierCount(StatType::Speed), 1u);
    enemy.Stats().RemoveModifier(talent);
    EXPECT_FLOAT_EQ(Speed(enemy), 3.0f);
}

TEST_F(AreaAffectorTest, ExpiresAfterItsDurationAndRestoresTheUnitsInsideOnce) {
    Affectors::AreaAffector& area = Dirt(1.5f, 1.0f);
    // The area destroys itself when its time is up, so the test asks a Ref; the plain reference
    // would dangle by then.
    Engine::Ref<Affectors::AreaAffector> ref(area);
    Unit& enemy = MakeUnit(Team::Team2, {1, 0, 0});
    Step(2);
    ASSERT_FLOAT_EQ(Speed(enemy), 1.5f);
    // With the two frames above, a little over 0.9 of the 1.0 second has passed. The next 0.2
    // carry it past the end.
    Run(0.9f);
    EXPECT_TRUE(ref.IsAlive());
    EXPECT_FLOAT_EQ(Speed(enemy), 1.5f);
    Run(0.2f);
    EXPECT_FALSE(ref.IsAlive());
    // The exit the trigger reports while the area goes away takes nothing off a second time.
    EXPECT_FLOAT_EQ(Speed(enemy), 3.0f);
    EXPECT_EQ(enemy.Stats().ModifierCount(StatType::Speed), 0u);
}

TEST_F(AreaAffectorTest, ItsClockStandsStillWhileTheMatchIsPaused) {
    Affectors::AreaAffector& area = Dirt(1.5f, 1.0f);
    Engine::Ref<Affectors::AreaAffector> ref(area);
    Step(1);
    match->PauseGame();
    // Three times the area's duration, so a clock that ran on during the pause would have ended
    // it.
    Run(3.0f);
    EXPECT_TRUE(ref.IsAlive());
    match->ContinueGameAfterPause();
    // Together with the frame before the pause this stays under 1 second; 0.3 more makes about
    // 1.1.
    Run(0.8f);
    EXPECT_TRUE(ref.IsAlive());
    Run(0.3f);
    EXPECT_FALSE(ref.IsAlive());
}

TEST_F(AreaAffectorTest, AnAreaCreatedDuringAPauseWaitsForTheMatchToGoOn) {
    match->PauseGame();
    // Here the clock has not run at all before the pause. Two paused seconds are four times the
    // area's half second, and the 0.6 after the pause are enough to end it.
    Engine::Ref<Affectors::AreaAffector> ref(Dirt(1.5f, 0.5f));
    Run(2.0f);
    EXPECT_TRUE(ref.IsAlive());
    match->ContinueGameAfterPause();
    Run(0.6f);
    EXPECT_FALSE(ref.IsAlive());
}

TEST_F(AreaAffectorTest, ParticlesLiveAsLongAsTheArea) {
    Affectors::AreaAffector& area = MakeArea({0, 0, 0}, 7.5f);
    // No frame has run yet: MakeArea's call to SetDuration must hand the length to the particles
    // itself.
    Engine::ParticleSystem* particles = area.GetComponent<Engine::ParticleSystem>();
    EXPECT_FLOAT_EQ(area.Duration(), 7.5f);
    EXPECT_FLOAT_EQ(particles->startLifetime(), 7.5f);  // the null entry beside it is skipped
}

TEST_F(AreaAffectorTest, AUnitThatDiesInsideLosesTheModifierAtOnce) {
    Dirt(1.5f);
    Unit& enemy = MakeUnit(Team::Team2, {1, 0, 0});
    Step(2);
    ASSERT_FLOAT_EQ(Speed(enemy), 1.5f);
    // No frame follows, so the modifier must come off during Kill and not through a later trigger
    // exit.
    enemy.Kill();
    EXPECT_EQ(enemy.Stats().ModifierCount(StatType::Speed), 0u);
}

TEST_F(AreaAffectorTest, EveryModifierGoesOnAndComesOffInOrder) {
    Affectors::AreaAffector& area = MakeArea({0, 0, 0}, 10.0f);
    area.SetStatModifier(Slow(1.0f));
    area.SetStatModifier(StatModifier(StatType::Armor, ModifierType::Increase, 2.0f));
    // If this one counted too, the Speed would not be 3 - 1 = 2. Nor may it disturb the exit,
    // after which Speed is back at 3 and Armor at 0.
    area.SetStatModifier(StatModifier(StatType::Speed, ModifierType::Multiply, 0.5f));  // same stat: ignored
    Unit& enemy = MakeUnit(Team::Team2, {1, 0, 0});
    Step(2);
    EXPECT_FLOAT_EQ(Speed(enemy), 2.0f);
    EXPECT_FLOAT_EQ(Armor(enemy), 2.0f);
    enemy.transform().SetPosition({10, 0, 0});
    Step(2);
    EXPECT_FLOAT_EQ(Speed(enemy), 3.0f);
    EXPECT_FLOAT_EQ(Armor(enemy), 0.0f);
}

TEST_F(AreaAffectorTest, RefusesMoreModifiersThanItCanTrack) {
    Affectors::AreaAffector& area = MakeArea({0, 0, 0}, 10.0f);
    // These all act on the same stat with no strength, so the limit counts calls and not distinct
    // stats. The call after the last allowed one must throw.
    for (std::size_t i = 0; i < Affectors::AreaAffector::kMaxModifiers; ++i) area.SetStatModifier(Slow(0.0f));
    EXPECT_THROW(area.SetStatModifier(Slow(0.0f)), std::invalid_argument);
}

}  // namespace
}  // namespace Torvane
