/*
 * Casts the corruption spell and follows the cloud it leaves behind. TryCast() creates a
 * PeriodicAreaAffector with the spell's numbers; from then on the cloud works by itself, hurting
 * units of the given team until it expires. The tests look it up in the world, as the cast returns
 * only success or failure.
 */
#include "player/coruption_spell.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "player/spell_fixture.h"
#include "projectiles/periodic_area_affector.h"

namespace Torvane {
namespace {

using Engine::Vector3;

class CoruptionSpellTest : public Testing::SpellFixture {
protected:
    static std::vector<Affectors::PeriodicAreaAffector*> Areas() {
        return Engine::World::FindObjectsOfType<Affectors::PeriodicAreaAffector>(false);
    }
};

TEST_F(CoruptionSpellTest, TheCloudTakesTheSpellsNumbersAndTheAffectedSide) {
    ASSERT_TRUE(Corruption().TryCast({6, 0, 6}, Team::Team2));
    ASSERT_EQ(Areas().size(), 1u);
    Affectors::PeriodicAreaAffector& area = *Areas()[0];
    EXPECT_EQ(area.transform().position(), Vector3(6, 0, 6));
    EXPECT_EQ(area.AffectTeam, Team::Team2);
    EXPECT_EQ(area.TargetTeam, Team::Team2);
    EXPECT_FLOAT_EQ(area.Radius, 3.0f);
    EXPECT_FLOAT_EQ(area.Damage, 10.0f);
    EXPECT_FLOAT_EQ(area.Duration(), 5.0f);
    EXPECT_FLOAT_EQ(area.AffectDelay, 1.0f);
    EXPECT_FALSE(Corruption().Ready());
}

// The inside unit stands exactly on the radius of 3 and still counts, while the outside one is
// about 3.2 away. Five ticks of 10 take 100 down to 50. The own unit is at the centre, so only its
// team spares it.
TEST_F(CoruptionSpellTest, EnemyUnitsInTheCloudAreHurtEveryDelayUntilTheCloudExpires) {
    Unit& inside = MakeUnit(Team::Team2, {3, 0, 0});
    Unit& outside = MakeUnit(Team::Team2, {3.2f, 0, 0.1f});
    Unit& own = MakeUnit(Team::Team1, {0, 0, 0});
    Step(1);
    ASSERT_TRUE(Corruption().TryCast({0, 0, 0}, Team::Team2));
    Run(5.5f);  // ticks at 0.5, 1.5, 2.5, 3.5 and 4.5 s
    EXPECT_FLOAT_EQ(Hp(inside), 50.0f);
    EXPECT_FLOAT_EQ(Hp(outside), 100.0f);
    EXPECT_FLOAT_EQ(Hp(own), 100.0f);
    EXPECT_TRUE(Areas().empty());
    Run(2.0f);
    EXPECT_FLOAT_EQ(Hp(inside), 50.0f);
}

TEST_F(CoruptionSpellTest, ModifiersTheCloudCarriesLeaveWithTheCloud) {
    Unit& inside = MakeUnit(Team::Team2, {1, 0, 0});
    Step(1);
    ASSERT_TRUE(Corruption().TryCast({0, 0, 0}, Team::Team2));
    // The modifier is put on the cloud, not on the unit: speed drops from 3 to 2 inside and
    // returns to 3 once the five seconds are over.
    Areas()[0]->SetStatModifier(StatModifier(Data::StatType::Speed, ModifierType::Increase, -1.0f));
    Step(2);
    EXPECT_FLOAT_EQ(Speed(inside), 2.0f);
    Run(5.2f);
    EXPECT_TRUE(Areas().empty());
    EXPECT_FLOAT_EQ(Speed(inside), 3.0f);
}

// A failed cast must not use up the spell, so it stays ready after the error is logged.
TEST_F(CoruptionSpellTest, WithoutATemplateNothingIsCast) {
    Corruption().periodicAreaAffector = nullptr;
    Engine::LogCapture log;
    EXPECT_FALSE(Corruption().TryCast({0, 0, 0}, Team::Team2));
    EXPECT_TRUE(log.HasError("periodicAreaAffector"));
    EXPECT_TRUE(Corruption().Ready());
}

}  // namespace
}  // namespace Torvane
