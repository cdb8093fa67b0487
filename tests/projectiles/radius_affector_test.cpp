/*
 * Checks a one-time armor bonus given to the player's units around a point: who receives it, how
 * long it lasts, and how it gets along with other armor modifiers. Defence prepares an affector at
 * the origin, and the bonus is given when a test calls Affect, which also returns the units
 * reached. Run then advances time in seconds until the bonus should have ended.
 */
#include "projectiles/radius_affector.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "projectiles/affector_fixture.h"
#include "data/stat_modifier.h"

namespace Torvane {
namespace {

using Data::StatType;
using Engine::Vector3;

class RadiusAffectorTest : public Testing::AffectorFixture {
protected:
    // Preparing the affector changes no unit; the modifier is applied by the later call to Affect.
    Affectors::RadiusAffector& Defence(float radius = 4.0f, float seconds = 10.0f, float armor = 5.0f) {
        auto& affector = Engine::World::CreateGameObject("Defence").AddComponent<Affectors::RadiusAffector>();
        affector.Radius = radius;
        affector.Duration = seconds;
        affector.statModifier = StatModifier(StatType::Armor, ModifierType::Increase, armor);
        return affector;
    }

    // Compares by identity: the list must hold the very damage object that belongs to this unit.
    static bool Holds(const std::vector<IDamageable*>& list, Unit& unit) {
        return std::find(list.begin(), list.end(), unit.DamageBehaviour()) != list.end();
    }
};

TEST_F(RadiusAffectorTest, StrengthensThePlayersUnitsInRangeAtTheCastAndAnswersThem) {
    Unit& near = MakeUnit(Team::Team1, {2, 0, 0});
    // The ground distance is exactly the radius of 4, while the straight line is about 7.2, so
    // height is ignored and the edge counts as inside.
    Unit& flyer = MakeUnit(Team::Team1, {0, 6, 4}, true);  // boundary, high up
    Unit& far = MakeUnit(Team::Team1, {4.5f, 0, 0});
    Unit& enemy = MakeUnit(Team::Team2, {1, 0, 0});
    const std::vector<IDamageable*> affected = Defence().Affect();
    EXPECT_EQ(affected.size(), 2u);
    EXPECT_TRUE(Holds(affected, near));
    EXPECT_TRUE(Holds(affected, flyer));
    EXPECT_FLOAT_EQ(Armor(near), 5.0f);
    EXPECT_FLOAT_EQ(Armor(flyer), 5.0f);
    EXPECT_FLOAT_EQ(Armor(far), 0.0f);
    EXPECT_FLOAT_EQ(Armor(enemy), 0.0f);
}

TEST_F(RadiusAffectorTest, LateArrivalsGetNothingAndLeaversKeepTheBonusUntilItEnds) {
    Unit& present = MakeUnit(Team::Team1, {1, 0, 0});
    Affectors::RadiusAffector& affector = Defence(4.0f, 2.0f);
    affector.Affect();
    // Made in range but after the cast, while the strengthened unit is moved far out; targets are
    // therefore fixed at the moment of Affect.
    Unit& late = MakeUnit(Team::Team1, {1, 0, 0});
    present.transform().SetPosition({30, 0, 0});
    Run(1.0f);
    EXPECT_FLOAT_EQ(Armor(present), 5.0f);
    EXPECT_FLOAT_EQ(Armor(late), 0.0f);
    // Together 2.1 s, just past the duration of 2 s.
    Run(1.1f);
    EXPECT_FLOAT_EQ(Armor(present), 0.0f);
    EXPECT_TRUE(affector.Expired());
    // An inert affector stays in the scene.
    EXPECT_NE(Engine::World::Find("Defence"), nullptr);
}

TEST_F(RadiusAffectorTest, OnlyUnpausedTimeCountsTowardsTheEnd) {
    Unit& unit = MakeUnit(Team::Team1, {1, 0, 0});
    Affectors::RadiusAffector& affector = Defence(4.0f, 1.0f);
    affector.Affect();
    Run(0.5f);
    match->PauseGame();
    // 5 s is far beyond the 1 s duration, so the bonus would be gone if paused time counted.
    Run(5.0f);
    EXPECT_FLOAT_EQ(Armor(unit), 5.0f);
    match->ContinueGameAfterPause();
    // 0.5 s and 0.4 s make 0.9 s, still inside; the next 0.2 s reach 1.1 s and end it.
    Run(0.4f);
    EXPECT_FLOAT_EQ(Armor(unit), 5.0f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(Armor(unit), 0.0f);
}

TEST_F(RadiusAffectorTest, AnArmourTalentInForceIsNeitherStackedNorStrippedAtTheEnd) {
    Unit& unit = MakeUnit(Team::Team1, {1, 0, 0});
    const StatModifier talent(StatType::Armor, ModifierType::Increase, 2.0f);
    unit.Stats().AddModifier(talent);
    Defence(4.0f, 1.0f).Affect();
    // Armor stays 2 and does not become 7: the unit already has an armor increase, so the bonus of
    // 5 is not added. When the time is up, the talent must still be there.
    EXPECT_FLOAT_EQ(Armor(unit), 2.0f);
    Run(1.1f);
    EXPECT_FLOAT_EQ(Armor(unit), 2.0f);
    EXPECT_EQ(unit.Stats().ModifierCount(StatType::Armor), 1u);
}

TEST_F(RadiusAffectorTest, AUnitThatDiesAndLivesAgainKeepsItsNewLifesModifiers) {
    Trooper& unit = MakeUnit(Team::Team1, {1, 0, 0});
    Defence(4.0f, 2.0f).Affect();
    // The same object begins a new life while the affector is still counting down. The end of the
    // old bonus must not remove a modifier gained since, though it has the same stat and type.
    unit.Kill();
    unit.Init(trooperConfig, Team::Team1);  // back from the pool before the bonus ends
    const StatModifier talent(StatType::Armor, ModifierType::Increase, 2.0f);
    unit.Stats().AddModifier(talent);
    Run(2.2f);
    EXPECT_FLOAT_EQ(Armor(unit), 2.0f);
    EXPECT_EQ(unit.Stats().ModifierCount(StatType::Armor), 1u);
}

TEST_F(RadiusAffectorTest, WithNobodyInRangeItAnswersAnEmptyList) {
    // At distance 10 the unit is outside the default radius of 4.
    MakeUnit(Team::Team1, {10, 0, 0});
    Affectors::RadiusAffector& affector = Defence();
    EXPECT_TRUE(affector.Affect().empty());
    EXPECT_EQ(affector.TargetCount(), 0u);
}

}  // namespace
}  // namespace Torvane
